/*
 * Presses shortcut keys against a handful of buttons and checks which ones react and in what
 * order. Each button writes its name when clicked, and pressed gathers the names over all three
 * presses.
 */
#include <gtest/gtest.h>

#include "platform/engine/shortcut_keys.h"
#include "platform/engine/ui_components.h"
#include "support/recorder.h"

namespace kerbside::testing {

TEST(ShortcutKeys, AKeyPressesOnlyShownInteractableButtonsOnce) {
    TestWorld world;
    std::vector<std::string> pressed;
    auto make = [&](const std::string& name, const std::string& key) -> Button& {
        auto& b = world.engine.CreateObject(name).AddComponent<Button>();
        b.shortcutKey = key;
        // The name is copied because the handler outlives this call; the list is shared by
        // reference.
        b.onClick.push_back([&pressed, name] { pressed.push_back(name); });
        return b;
    };
    Button& pause = make("Pause", "Escape");
    make("Ok", "Return");
    make("Locked", "Escape").interactable = false;
    make("Hidden", "Escape").Owner().SetActive(false);
    Button& resume = make("Resume", "Escape");
    resume.Owner().SetActive(false);
    // Pausing shows the resume button, which answers to the same key: not on this press.
    pause.onClick.push_back([&] { resume.Owner().SetActive(true); });

    ShortcutKeys::Press(world.engine, {"Escape"});
    EXPECT_EQ(pressed, (std::vector<std::string>{"Pause"}));
    // Resume is visible by now, so Escape reaches it as well as Pause. The names come in order of
    // creation, not of keys: Ok stands before Resume although Return is listed second.
    ShortcutKeys::Press(world.engine, {"Escape", "Return"});
    EXPECT_EQ(pressed, (std::vector<std::string>{"Pause", "Pause", "Ok", "Resume"}));
    // No button has this key, so the count stays at four.
    ShortcutKeys::Press(world.engine, {"Space"});
    EXPECT_EQ(pressed.size(), 4u);
}

}  // namespace kerbside::testing
