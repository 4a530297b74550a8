#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <string>

#include "platform/engine/key_names.h"

namespace kerbside::testing {
namespace {

// Every name SDL can give a key, and every controller button as the desktop driver names it, is
// one a script may press.
TEST(KeyNames, EveryNameSdlGivesAKeyOrAPadButtonIsAKeyName) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const std::string name = SDL_GetScancodeName(SDL_Scancode(code));
        EXPECT_TRUE(name.empty() || IsKeyName(name)) << name;
    }
    // Character keys are named by their character, whatever the layout puts on them.
    for (SDL_Keycode key = 0x21; key < 0x400; ++key) {
        if (key >= 0x7F && key < 0xA0) continue;
        const std::string name = SDL_GetKeyName(key);
        EXPECT_TRUE(IsKeyName(name)) << name;
    }
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        std::string name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        EXPECT_TRUE(IsKeyName("Pad " + name)) << name;
    }
}

TEST(KeyNames, NamesNoKeyHasAreRefused) {
    for (const char* name : {"", "a", "space", "Spcae", "Left shift", "LeftShift", "Pad a", "Pad", "AB", " ",
                             "\t", "\x01", "\xC3", "\xC3\xBC\xC3\xBC", "F25"})
        EXPECT_FALSE(IsKeyName(name)) << name;
    for (const char* name : {"A", "7", "-", "\xC3\xBC", "Space", "Left Shift", "Keypad Enter", "Pad Y"})
        EXPECT_TRUE(IsKeyName(name)) << name;
}

}  // namespace
}  // namespace kerbside::testing
