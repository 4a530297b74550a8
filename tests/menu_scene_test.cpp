/*
 * Loads the game's scenes into a test world and checks that their contents fit the behaviours that
 * use them: references, button bindings, keys, cameras and slider limits. Apart from two tests
 * that build their own worlds, the tests share a fixture that loads scene 0, runs one frame and
 * keeps pointers to the menu and shop behaviours. Objects are found by component type or by name,
 * through a walk over the engine's objects. Static state outlives a world, so the fixture resets
 * it on both sides of a test, and a static level flag has to be set before scene 1 is loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "garage/color_picker_tester.h"
#include "garage/main_ui_manager.h"
#include "garage/metirial_picker.h"
#include "menu/main_menuu.h"
#include "menu/main_scene_handler.h"
#include "mission/mission_board.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/animator.h"
#include "platform/engine/render_components.h"
#include "platform/engine/type_info.h"
#include "platform/engine/ui_components.h"
#include "platform/vehicle/car_controller.h"
#include "scenes/close_up_camera.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_scene.h"
#include "state/car_customizer.h"
#include "support/recorder.h"
#include "world/run_button.h"

namespace kerbside::testing {
namespace {

// Returns the first match in the engine's visiting order, or null when no object carries a T. The
// walk has no early exit, so the check on found is what keeps a later match from replacing the
// first.
template <class T>
T* Find(Engine& engine) {
    T* found = nullptr;
    engine.ForEachObject([&](SceneObject& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

// Compares the whole name, so "Light" does not match "Light1". Of several objects with one name
// the first visited wins, and callers must expect null when there is none.
SceneObject* Named(Engine& engine, std::string_view name) {
    SceneObject* found = nullptr;
    engine.ForEachObject([&](SceneObject& o) {
        if (!found && o.Name() == name) found = &o;
    });
    return found;
}

void Below(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
    visit(root);
    for (const auto& child : root.Children()) Below(*child, visit);
}

// The menu scene of the game, one frame in.
struct MenuSceneTest : ::testing::Test {
    // The types are registered and the statics reset before the scene is loaded, so its behaviours
    // start from known state, and the frame lets them run once before a test looks at them. A
    // failed assertion here keeps the test body from running, so tests may use menu and shop
    // without checking them again.
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        world = std::make_unique<TestWorld>(GameScenes());
        world->engine.LoadScene(0);
        world->Frames(1);
        menu = Find<MainSceneHandler>(world->engine);
        shop = Find<MainUIManager>(world->engine);
        ASSERT_TRUE(menu && shop);
    }
    // The world goes first, so that whatever its behaviours leave in statics while they are being
    // destroyed is reset too.
    void TearDown() override {
        world.reset();
        TypeRegistry::ResetStatics();
    }
    Engine& engine() { return world->engine; }

    std::unique_ptr<TestWorld> world;
    // Borrowed from the world, which owns the objects behind both pointers. They belong to scene 0
    // and must not be used once another scene has been loaded.
    MainSceneHandler* menu = nullptr;
    MainUIManager* shop = nullptr;
};

// Tries the pointer types in turn, then a list. An empty list counts as unset, and so does a list
// with a single unset entry: three references of which one is null give false. A value that is
// neither a pointer of these types nor a list has nothing to be null and counts as set.
bool IsSet(const Value& v) {
    if (v.IsMissing()) return false;
    if (auto o = v.As<SceneObject*>()) return *o != nullptr;
    if (auto c = v.As<Component*>()) return *c != nullptr;
    if (auto m = v.As<Material*>()) return *m != nullptr;
    if (const ValueList* list = v.List()) {
        if (list->empty()) return false;
        for (const Value& entry : *list)
            if (!IsSet(entry)) return false;
    }
    return true;
}

struct ReferenceCase {
    const char* name;
    // Run anew against the engine it is given, so a case holds no pointer into a scene.
    std::function<Component*(Engine&)> find;
    // Set by the behaviours themselves as they run, so not part of the scene.
    std::set<std::string> handedOver;
};

// Every reference field of each behaviour holds something, and the wiring by name left nothing
// unwired in the scene.
void ExpectAllSet(Engine& engine, const std::vector<ReferenceCase>& cases) {
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Component* behaviour = c.find(engine);
        // Leaves this helper only, not the calling test: the remaining cases and the log check are
        // skipped, while the caller carries on.
        ASSERT_NE(behaviour, nullptr);
        int references = 0;
        for (const FieldInfo& field : behaviour->Type().fields) {
            // Statics are no part of a scene, and fields of the other kinds hold no reference. The
            // names in handedOver must match the registered field names exactly, or the field is
            // checked after all.
            if (field.isStatic || field.kind != ArgKind::Other || c.handedOver.count(field.name)) continue;
            ++references;
            EXPECT_TRUE(IsSet(field.get(behaviour))) << field.name;
        }
        // Without this a behaviour whose fields were all skipped, or never registered, would pass
        // with nothing checked.
        EXPECT_GT(references, 0);
    }
    // The log belongs to the engine and not to a case, so an unwired reference on an object
    // outside the list fails the test as well.
    for (const std::string& line : engine.GetLog().Lines())
        EXPECT_EQ(line.find(" is not wired: "), std::string::npos) << line;
}

TEST_F(MenuSceneTest, EveryReferenceOfBothScenesBehavioursIsSet) {
    ExpectAllSet(
        engine(),
        {
            {"MainSceneHandler",
             [](Engine& e) { return Find<MainSceneHandler>(e); },
             {"sceneLoadingOperation"}},
            {"MainUIManager", [](Engine& e) { return Find<MainUIManager>(e); }, {}},
            {"CarCustomizer", [](Engine& e) { return Find<CarCustomizer>(e); }, {}},
            {"MetirialPicker", [](Engine& e) { return Find<MetirialPicker>(e); }, {}},
            {"ColorPickerTester", [](Engine& e) { return Find<ColorPickerTester>(e); }, {"selectedCarMat"}},
            {"MainMenuu", [](Engine& e) { return Find<MainMenuu>(e); }, {}},
        });

    // Lists indexed by a number hold one entry per number.
    EXPECT_EQ(menu->CarGates.size(), 6u);
    EXPECT_EQ(menu->Screens.size(), 4u);
    EXPECT_EQ(menu->HighLightModButtons.size(), 4u);
    EXPECT_EQ(Find<CarCustomizer>(engine())->LevelText.size(), 3u);
    // Item numbers run from 1 to kItems and are used less one as an index, so a shorter list would
    // leave the last items without a model.
    for (const auto* models : {&shop->WitchHats, &shop->WhichLight, &shop->WhichBackBumper})
        EXPECT_EQ(models->size(), size_t(MainUIManager::kItems));
    EXPECT_EQ(shop->TyreTexture.size(), size_t(MainUIManager::kItems));
    // The paint keys carry the car's name, the driving scene's car has the same.
    EXPECT_EQ(menu->Car->Name(), "PlayerCar");
    // Compares addresses: the picker must hold the very material the car's renderer draws with. An
    // equal copy would take the paint without showing it on the car.
    EXPECT_EQ(Find<MetirialPicker>(engine())->carMat.Get(),
              menu->Car->GetComponent<MeshRenderer>()->material.get());

    // The city, as the menu's choice would have it. Its wallet shows only the coins.
    MainSceneHandler::WhichLevel = true;
    // From here on menu and shop point into the scene left behind, so the checks below look their
    // behaviours up again.
    engine().LoadScene(1);
    world->Frames(1);
    // Asked after the frame, in which behaviours may already have run, so the cases below are
    // known to look at scene 1.
    ASSERT_EQ(engine().ActiveSceneIndex(), 1);
    ExpectAllSet(engine(), {
                               {"ScoreCollector", [](Engine& e) { return Find<ScoreCollector>(e); }, {}},
                               {"PlayHandler", [](Engine& e) { return Find<PlayHandler>(e); }, {}},
                               {"MissionBoard", [](Engine& e) { return Find<MissionBoard>(e); }, {}},
                           });
    // The one field checked on this scene's wallet, which is why it has no entry in the list
    // above, where each of its references would have to be set.
    EXPECT_TRUE(Find<CarCustomizer>(engine())->MoneyText);
}

// Runs without the fixture and builds a fresh world for each of the two scenes, so nothing the
// first one created can be found in the second.
TEST(MenuSceneContent, BothCarsCarryTheirPaintUnderOneName) {
    RegisterGameTypes();
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        TestWorld world(GameScenes());
        MainSceneHandler::WhichLevel = true;
        world.engine.LoadScene(scene);
        world.Frames(1);
        // Put back by hand, since no fixture resets the statics here, and ahead of the assertions,
        // because a failed one returns at once and would leave the flag set for later tests.
        MainSceneHandler::WhichLevel = false;
        SceneObject* car = Named(world.engine, "PlayerCar");
        ASSERT_NE(car, nullptr);
        auto* paint = car->GetComponent<MetirialPicker>();
        ASSERT_NE(paint, nullptr);
        EXPECT_EQ(paint->carMat.Get(), car->GetComponent<MeshRenderer>()->material.get());
    }
}

TEST(MenuSceneContent, PartModelsAndOutlinesStartHiddenForTheShopToFit) {
    RegisterGameTypes();
    // Declared before the world, whose scene builder captures it by reference, so it outlives the
    // builder.
    std::vector<std::string> shown;
    // Looked at as the scene is built, before any behaviour has run.
    TestWorld world({{"Menu", [&](Engine& engine) {
                          BuildMenuScene(engine);
                          engine.ForEachObject([&](SceneObject& o) {
                              // Covers FrontBumper1, FrontBumper2 and so on up to kItems for each
                              // kind. ActiveSelf reads the object's own flag, so a model hidden
                              // merely by a closed parent is still reported.
                              for (const char* kind : {"FrontBumper", "BackBumper", "Light"})
                                  for (int n = 1; n <= MainUIManager::kItems; ++n)
                                      if (o.Name() == kind + std::to_string(n) && o.ActiveSelf())
                                          shown.push_back(o.Name());
                              if (o.Name() == "Outline" && o.ActiveSelf()) shown.push_back("Outline");
                          });
                      }}});
    world.engine.LoadScene(0);
    world.Frames(1);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(shown.empty()) << shown.front();
}

// One row for each kind of part. The items are named by a pointer to member, so the table needs no
// shop and the test reads the list with shop->*c.items. The command and the camera argument are
// separate because they can differ: the lights use "CarLight" for the panel and "Light" for the
// camera.
struct PartPanelCase {
    const char* panel;
    std::vector<Ref<Button>> MainUIManager::*items;
    const char* select;
    const char* command;
    const char* camera;
};

TEST_F(MenuSceneTest, EachPartPanelHoldsSevenItemsBoundToTheShopByNumber) {
    const PartPanelCase cases[] = {
        {"CarFrontBumperPanel", &MainUIManager::WitchHatBtns, "SelectOrPurchaseHats", "FrontBumper",
         "FrontBumper"},
        {"CarLightsPanel", &MainUIManager::WhichLightButton, "SelectOrPurchaseLight", "CarLight", "Light"},
        {"CarBackBumperPanel", &MainUIManager::WhichBackBumperButton, "SelectOrPurchaseBackBumper",
         "CarBackBumper", "BackBumper"},
        {"TyrePanel", &MainUIManager::WhichTyreButton, "SelectOrPurchaseTyre", "Tyre", "Tyre"},
    };
    for (const PartPanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        SceneObject* panel = Named(engine(), c.panel);
        ASSERT_NE(panel, nullptr);
        const auto& items = shop->*c.items;
        ASSERT_EQ(items.size(), size_t(MainUIManager::kItems));
        // Bindings count from 1 and the list from 0: the button at items[0] must pass 1 to the
        // shop, the one at items[1] must pass 2. Two swapped entries would fail on the argument.
        for (int n = 1; n <= MainUIManager::kItems; ++n) {
            SCOPED_TRACE(n);
            Button* item = items[size_t(n - 1)].Get();
            ASSERT_NE(item, nullptr);
            bool inPanel = false;
            // Climbs from the item's parent to the root, so the item may sit at any depth below
            // the panel.
            for (SceneObject* p = item->Owner().Parent(); p; p = p->Parent()) inPanel |= p == panel;
            EXPECT_TRUE(inPanel);
            // The press look follows the shop's binding.
            ASSERT_EQ(item->bindings.size(), 2u);
            // The order matters: the shop's binding comes first and the press look second, and the
            // checks below read the first by index.
            EXPECT_EQ(item->bindings[1].Describe(), "ButtonAnim.ButtonAnimationCont");
            EXPECT_EQ(item->bindings[0].target.Get(), shop);
            EXPECT_EQ(item->bindings[0].operation, c.select);
            EXPECT_EQ(item->bindings[0].argument.Number(), n);
            // The shop finds the label in an active "Select" and the price below "Price".
            SceneObject* select = item->Owner().FindChild("Select");
            ASSERT_TRUE(select && select->ActiveSelf() && select->GetComponentInChildren<Text>(true));
            SceneObject* price = item->Owner().FindChild("Price");
            ASSERT_TRUE(price && price->GetComponentInChildren<Text>(true));
            EXPECT_NE(item->Owner().FindChild("Outline"), nullptr);
        }

        // The garage's button of the kind opens the panel and closes the camera in on the part.
        std::vector<std::string> bound;
        // Finds the garage's button by the argument of its first binding. Buttons without bindings
        // are passed over before that index is read.
        engine().ForEachObject([&](SceneObject& o) {
            auto* button = o.GetComponent<Button>();
            if (!button || button->bindings.empty()) return;
            if (button->bindings[0].argument.ToString() != c.command) return;
            // Less the press look, which every button has.
            for (const ButtonBinding& b : button->bindings)
                if (b.Describe() != "ButtonAnim.ButtonAnimationCont") bound.push_back(b.Describe());
        });
        // Compares the whole list, so a missing button, a second one with the same command, an
        // extra binding or a changed order all fail. For the lights it expects
        // OnGateButtonClick("CarLight") and then CamHandling("Light").
        EXPECT_EQ(bound, (std::vector<std::string>{
                             "MainSceneHandler.OnGateButtonClick(\"" + std::string(c.command) + "\")",
                             "MainUIManager.CamHandling(\"" + std::string(c.camera) + "\")"}));
    }
}

using Panels = std::vector<Ref<SceneObject>>;

// A state of the menu: the panels that are open. Every other panel is closed.
struct KeyCase {
    const char* name;
    // Returns the panels to open, and may also change the menu itself, as the tuning case does
    // when it closes the first screen.
    std::function<Panels(MainSceneHandler&)> open;
    const char* key;
    // What the one button that the key presses is bound to first.
    std::string pressed;
};

// Builds the text that Describe gives for a menu binding with this command. It serves for commands
// that do not go back as well, such as "StartMisions".
std::string Back(const char* command) {
    return "MainSceneHandler.OnGateButtonClick(\"" + std::string(command) + "\")";
}

class MenuKeysTest : public MenuSceneTest, public ::testing::WithParamInterface<KeyCase> {};

// No key is sent. The test puts the menu into a state, then collects the active buttons that
// answer to the key and reads what they are bound to, so no command runs and the state stays as
// set.
TEST_P(MenuKeysTest, TheKeyPressesTheOneButtonOfTheState) {
    MainSceneHandler& h = *menu;
    std::vector<SceneObject*> all = {
        h.MainPanel.Get(),           h.MidPanel.Get(),       h.DownSubMainPanel.Get(),
        h.GaragePanel.Get(),         h.UpgradesPanel.Get(),  h.ModsPanel.Get(),
        h.STARTBUTTON.Get(),         h.SettingPanel.Get(),   h.ColorPickerScreen.Get(),
        h.CarFrontBumperPanel.Get(), h.CarLightsPanel.Get(), h.CarBackBumperPanel.Get(),
        h.TyrePanel.Get(),           h.LoadingPanel.Get()};
    for (const auto& screen : h.Screens) all.push_back(screen.Get());
    // Closes everything listed first, so what the scene's first frame left open has no influence.
    // A panel missing from the list would keep its state and could add a button to the result.
    for (SceneObject* panel : all) panel->SetActive(false);
    // Has to come before the case's own function, which may close this screen again.
    h.Screens[0]->SetActive(true);
    for (const auto& panel : GetParam().open(h)) panel->SetActive(true);

    std::vector<std::string> pressed;
    engine().ForEachObject([&](SceneObject& o) {
        auto* button = o.GetComponent<Button>();
        auto* key = o.GetComponent<RunButton>();
        // The button and its key must be on the same object, and its parents must be open too: a
        // button that is on inside a closed panel does not count.
        if (o.ActiveInHierarchy() && button && key && key->keyPress == GetParam().key)
            pressed.push_back(button->bindings.empty() ? o.Name() : button->bindings[0].Describe());
    });
    // The expected list has one entry, so a state where nothing answers the key fails just like
    // one where two buttons do.
    EXPECT_EQ(pressed, std::vector<std::string>{GetParam().pressed});
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, MenuKeysTest,
    ::testing::Values(KeyCase{"MainMenu",
                              [](MainSceneHandler& h) {
                                  return Panels{h.MainPanel, h.MidPanel};
                              },
                              "Escape", Back("OnBackClick")},
                      // The first screen's back closes the settings before anything else.
                      KeyCase{"Settings",
                              [](MainSceneHandler& h) {
                                  // The main panel stays open below the settings, and there must
                                  // still be just one button that answers Escape.
                                  return Panels{h.MainPanel, h.MidPanel, h.SettingPanel};
                              },
                              "Escape", Back("OnBackClick")},
                      KeyCase{"GarageSubMenu", [](MainSceneHandler& h) { return Panels{h.DownSubMainPanel}; },
                              "Escape", Back("OnBackClick")},
                      KeyCase{"GaragePanel", [](MainSceneHandler& h) { return Panels{h.GaragePanel}; },
                              "Escape", Back("OnBackClick")},
                      KeyCase{"Upgrades", [](MainSceneHandler& h) { return Panels{h.UpgradesPanel}; },
                              "Escape", Back("OnBackClick")},
                      KeyCase{"Modes",
                              [](MainSceneHandler& h) {
                                  return Panels{h.ModsPanel, h.STARTBUTTON};
                              },
                              "Escape", Back("OnBackClick")},
                      KeyCase{"ModesStart",
                              [](MainSceneHandler& h) {
                                  // The same panels as in the case above with another key: here
                                  // Return starts, there Escape goes back.
                                  return Panels{h.ModsPanel, h.STARTBUTTON};
                              },
                              "Return", Back("StartMisions")},
                      KeyCase{"FrontBumpers",
                              [](MainSceneHandler& h) { return Panels{h.CarFrontBumperPanel}; }, "Escape",
                              "MainUIManager.CamHandling(\"Back\")"},
                      KeyCase{"Tyres", [](MainSceneHandler& h) { return Panels{h.TyrePanel}; }, "Escape",
                              "MainUIManager.CamHandling(\"Back\")"},
                      KeyCase{"Paint", [](MainSceneHandler& h) { return Panels{h.ColorPickerScreen}; },
                              "Escape", Back("OnColorPickclose")},
                      KeyCase{"Tuning",
                              [](MainSceneHandler& h) {
                                  // Undoes the test's own opening of the first screen, whose back
                                  // button would otherwise answer Escape too.
                                  h.Screens[0]->SetActive(false);
                                  return Panels{h.Screens[2], h.Screens[3]};
                              },
                              "Escape", Back("MainMenu")}),
    [](const auto& state) { return std::string(state.param.name); });

// Switches the cameras on one after another without switching the earlier ones off, so each step
// shows which of the active cameras wins, not merely which one is on.
TEST_F(MenuSceneTest, TheRendererTakesTheCloseUpOverTheOrbitAndTheOrbitOverTheLoadingView) {
    auto seen = [&] { return engine().FindWithTag("MainCamera"); };
    EXPECT_EQ(seen(), shop->MainCam.Get());
    shop->RotateCam->SetActive(true);
    EXPECT_EQ(seen(), shop->RotateCam.Get());
    shop->AnimatedCam->SetActive(true);
    EXPECT_EQ(seen(), shop->AnimatedCam.Get());
    for (const auto& cam : {shop->MainCam, shop->RotateCam, shop->AnimatedCam})
        EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
    // The orbit turns round the car.
    EXPECT_EQ(shop->RotateCam->GetComponent<MainMenuu>()->vehicleRoot.Get(), menu->Car.Get());
}

TEST_F(MenuSceneTest, TheCloseUpFollowsTheFlagSetLastAndComesBackToTheOrbit) {
    SceneObject& cam = *shop->AnimatedCam;
    auto* flags = cam.GetComponent<Animator>();
    ASSERT_NE(flags, nullptr);
    // Each flag must exist under exactly this name and start off, otherwise the steps below would
    // not begin from the orbit's view.
    for (const char* flag : {"IsTyre", "IsFrontBumper", "IsBackBumper", "IsLight"}) {
        EXPECT_TRUE(flags->HasBool(flag)) << flag;
        EXPECT_FALSE(flags->GetBool(flag)) << flag;
    }
    shop->RotateCam->SetActive(false);
    // The orbit stands still, so the way back has a fixed end.
    shop->RotateCam->GetComponent<MainMenuu>()->SetEnabled(false);
    cam.SetActive(true);
    SceneObject& car = *menu->Car;
    // Turns a spot's offset from the car's frame into the world's. With the car at (2, 0, 0) and
    // not rotated, an eye of (0, 1, 3) gives (2, 1, 3). The car's pose is read at each call.
    auto spotOf = [&](const char* flag) {
        for (const auto& spot : CloseUpCamera::Spots())
            if (spot.flag == flag) return car.Position() + car.Rotation() * spot.eye;
        return Vec3{};
    };
    const auto* glide = cam.GetComponent<CloseUpCamera>();

    flags->SetBool("IsTyre", true);
    flags->SetBool("IsLight", true);
    // The camera glides and does not jump, so it gets 240 frames to arrive and is then compared
    // within 0.05 of the goal, not exactly.
    world->Frames(240);
    // Both flags are on at this point, so the result shows that the later one decides.
    EXPECT_EQ(glide->Focus(), "IsLight");
    EXPECT_LT((cam.Position() - spotOf("IsLight")).Length(), 0.05f);

    // Clearing the last one goes back to the one set before it, then to the orbit's view.
    flags->SetBool("IsLight", false);
    world->Frames(240);
    EXPECT_EQ(glide->Focus(), "IsTyre");
    EXPECT_LT((cam.Position() - spotOf("IsTyre")).Length(), 0.05f);
    flags->SetBool("IsTyre", false);
    world->Frames(240);
    EXPECT_EQ(glide->Focus(), "");
    EXPECT_LT((cam.Position() - shop->RotateCam->Position()).Length(), 0.05f);
}

TEST_F(MenuSceneTest, TheTuningSlidersSpanTheCarsLimits) {
    auto* wallet = Find<CarCustomizer>(engine());
    ASSERT_NE(wallet, nullptr);
    struct Range {
        const char* name;
        Slider* slider;
        float lo, hi;
    };
    using C = CarController;
    // The slider pointers are taken here without a check, and the loop asserts each one before
    // reading it. Camber runs evenly to both sides of zero, while the other limits have a minimum
    // of their own.
    const Range ranges[] = {
        {"frontCamber", wallet->frontCamber.Get(), -C::kMaxCamber, C::kMaxCamber},
        {"frontSuspensionSprings", wallet->frontSuspensionSprings.Get(), C::kMinSpringForce,
         C::kMaxSpringForce},
        {"rearSuspensionDampers", wallet->rearSuspensionDampers.Get(), C::kMinSpringDamper,
         C::kMaxSpringDamper},
        {"gearShiftingThreshold", wallet->gearShiftingThreshold.Get(), C::kMinGearShiftingThreshold,
         C::kMaxGearShiftingThreshold},
        {"clutchThreshold", wallet->clutchThreshold.Get(), C::kMinClutchThreshold, C::kMaxClutchThreshold},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.slider, nullptr);
        EXPECT_FLOAT_EQ(r.slider->minValue, r.lo);
        EXPECT_FLOAT_EQ(r.slider->maxValue, r.hi);
        // Exactly one listener: with none, moving the slider would change nothing, and with two,
        // one move would be handled twice.
        EXPECT_EQ(r.slider->onValueChanged.size(), 1u);
    }
    EXPECT_EQ(wallet->drivetrainMode->options.size(), 4u);
    // Only the first sub-menu is open; the others open from the bar.
    EXPECT_TRUE(wallet->wheelsMenu->ActiveSelf());
    // Reads each sub-menu's own flag, so it must be closed itself and not just lie under a closed
    // parent.
    for (const auto& closed :
         {wallet->configurationMenu, wallet->steeringAssistancesMenu, wallet->colorsMenu})
        EXPECT_FALSE(closed->ActiveSelf()) << closed->Name();
}

}  // namespace
}  // namespace kerbside::testing
