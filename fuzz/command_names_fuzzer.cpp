// The command names of the three button dispatchers on any text: only a name of the table, exactly,
// maps to a case (its place in the table), and a press under any other name changes nothing one
// can see: no field, no shared flag, no sound, no sequence, no store write, no scene load.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "menu/main_scene_handler.h"
#include "mission/play_handler.h"
#include "mission/score_collector.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"

namespace {

using namespace kerbside;
using kerbside::fuzz::Require;

// The tables as the buttons of the game name them, in case order.
constexpr std::array<std::string_view, 31> kMenuCommands = {"LeftFrontButton",
                                                            "LeftBackButton",
                                                            "RightFrontButton",
                                                            "RightBackButton",
                                                            "Bonut",
                                                            "BackBonut",
                                                            "TuningMenu",
                                                            "MainMenu",
                                                            "UpgradeMenu",
                                                            "ColorChangeButton",
                                                            "OnBuyColorButton",
                                                            "OnColorPickclose",
                                                            "OnPlayCityButton",
                                                            "OnPlayOffRoadButton",
                                                            "StartMisions",
                                                            "ComingSoon",
                                                            "ComingSoon2",
                                                            "OnGarageClick",
                                                            "OnVisualClick",
                                                            "OnUpgradeClick",
                                                            "OnPlayModsClick",
                                                            "OnBackClick",
                                                            "FrontBumper",
                                                            "CarLight",
                                                            "CarBackBumper",
                                                            "Tyre",
                                                            "SettingPanel",
                                                            "RateUs",
                                                            "pRIVACY",
                                                            "Share",
                                                            "RewrdedAd"};
// A name may stand in more than one table with a different case in each: "SettingPanel" is 5 here
// and 26 in the menu's table, so a table is only ever checked against its own dispatcher.
// "SettingPanel" is also the start of "SettingPanelClose" (6), so a dispatcher that matched by
// prefix would fail the check.
constexpr std::array<std::string_view, 8> kPlayCommands = {"OnNextLeve",        "OnHome",   "OnPause",
                                                           "OnRestart",         "OnResume", "SettingPanel",
                                                           "SettingPanelClose", "RateUs"};
// The order is the expected result, so a new command goes at the place of its case and not simply
// at the end. Spellings count as well: "RewardedAd" is 8 here, while the menu's table has
// "RewrdedAd" at 30, and neither is found in the other's table.
constexpr std::array<std::string_view, 14> kScoreCommands = {"TimeTrial",
                                                             "Restart",
                                                             "Ok",
                                                             "OnMissionAccept",
                                                             "OnNoMissionClick",
                                                             "OnPetrolClose",
                                                             "OnBuyPetrol",
                                                             "OnHeadLightClick",
                                                             "RewardedAd",
                                                             "WatchAdForPetrol",
                                                             "Rain",
                                                             "Snow",
                                                             "Auto",
                                                             "NotInterested"};

// Compares length and bytes, so case, a trailing blank or an embedded zero byte makes a different
// name: "Ok" gives 2 in the score table, "ok" gives -1.
template <size_t N>
int PlaceIn(const std::array<std::string_view, N>& table, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (table[i] == name) return int(i);
    // The same -1 is what CommandCase has to return for a name it doesn't know, since Check
    // compares the two directly.
    return -1;
}

// The three dispatchers on objects of their own, with nothing wired but their click sound.
struct World {
    // Declared before the engine, which is built from it: members are made in this order and
    // destroyed in reverse, so the store outlives the engine.
    PrefsStore store;
    Engine engine{store, {}};
    // These three stay null until the constructor body has run Add for each; Seen and the presses
    // use them without a check.
    MainSceneHandler* menu = nullptr;
    PlayHandler* play = nullptr;
    ScoreCollector* score = nullptr;
    std::vector<AudioSource*> clicks;

    World() {
        engine.GetLog().SetSink({});
        menu = &Add<MainSceneHandler>("MainSceneHandler");
        play = &Add<PlayHandler>("PlayHandler");
        score = &Add<ScoreCollector>("ScoreCollector");
    }

    // Makes two objects, one for the click source and one for the behaviour, and wires them
    // through ButtonS, so T needs a member of that name that takes an AudioSource pointer.
    template <class T>
    T& Add(const char* name) {
        AudioSource& click = engine.CreateObject(std::string(name) + "Click").AddComponent<AudioSource>();
        click.playOnAwake = false;
        // Kept so Seen can read the play count; a press that clicks before it looks up the name is
        // caught by this.
        clicks.push_back(&click);
        T& behaviour = engine.CreateObject(name).AddComponent<T>();
        behaviour.ButtonS = &click;
        return behaviour;
    }

    // Everything a press could change that is cheap to read.
    std::string Seen() const {
        std::string seen;
        // Walks from the type of each dispatcher up through its bases, so inherited fields count
        // too. Static fields are skipped here, as they have no instance and are read below for all
        // registered types.
        for (const Component* c : {static_cast<const Component*>(menu), static_cast<const Component*>(play),
                                   static_cast<const Component*>(score)})
            for (const TypeInfo* t = &c->Type(); t; t = t->base)
                for (const FieldInfo& f : t->fields)
                    if (!f.isStatic)
                        seen += f.name + "=" + f.get(const_cast<Component*>(c)).ToString() + "\n";
        // Covers types beyond the three dispatchers, because a press could change a flag that
        // belongs to another class.
        for (const TypeInfo* t : TypeRegistry::All())
            for (const FieldInfo& f : t->fields)
                if (f.isStatic) seen += t->name + "." + f.name + "=" + f.get(nullptr).ToString() + "\n";
        for (const AudioSource* click : clicks) seen += "click " + std::to_string(click->PlayCount()) + "\n";
        // The cast is there to call the engine's accessors from a const method; nothing is written
        // through it.
        Engine& e = const_cast<Engine&>(engine);
        seen += "sequences " + std::to_string(e.Sequences().LiveCount()) + "\n";
        seen += "timeScale " + std::to_string(e.Time().timeScale) + "\n";
        seen += "load " + std::to_string(e.SceneLoadPending()) + "\n";
        seen += "urls " + std::to_string(e.App().openedUrls.size()) + "\n";
        seen += "quit " + std::to_string(e.App().quitRequested) + "\n";
        seen += "store " + std::to_string(store.Size()) + "\n";
        seen += "log " + std::to_string(e.GetLog().Lines().size()) + "\n";
        return seen;
    }
};

// One world serves the whole run and is built on first use. Types are registered and statics reset
// before the dispatchers exist, so the reset can't undo anything their creation sets.
World& TheWorld() {
    static std::unique_ptr<World> world = [] {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
        return std::make_unique<World>();
    }();
    return *world;
}

// Runs one name against one dispatcher: first the lookup, then, for an unknown name, a real press
// between two snapshots.
template <size_t N, class Press>
void Check(const std::array<std::string_view, N>& table, int (*commandCase)(std::string_view),
           const std::string& name, Press press) {
    const int place = PlaceIn(table, name);
    Require(commandCase(name) == place, "a name maps to its place in the table, any other to no case");
    // A name of the table would run its command and alter the shared world, so it is never
    // pressed. "RateUs" has place 27 in the menu and 7 in play, so both stop here, and only the
    // score dispatcher, where it is -1, gets the press.
    if (place >= 0) return;
    World& world = TheWorld();
    // Taken anew for each press, so the comparison doesn't depend on what earlier inputs left in
    // the world.
    const std::string before = world.Seen();
    press(world, name);
    Require(world.Seen() == before, "a press under a name not in the table changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with the size, as the input has no terminator and may hold zero bytes. An empty input
    // gives an empty name, which is in no table and is pressed on all three.
    const std::string name(reinterpret_cast<const char*>(data), size);
    // No name stands in all three tables, so every input reaches at least one press.
    Check(kMenuCommands, &MainSceneHandler::CommandCase, name,
          [](World& w, const std::string& n) { w.menu->OnGateButtonClick(n); });
    Check(kPlayCommands, &PlayHandler::CommandCase, name,
          [](World& w, const std::string& n) { w.play->OnPlaySceneButtonClick(n); });
    Check(kScoreCommands, &ScoreCollector::CommandCase, name,
          [](World& w, const std::string& n) { w.score->OnWhichMission(n); });
    return 0;
}
