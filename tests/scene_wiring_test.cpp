/*
 * Checks how BindByName fills a component's empty references from scene objects that carry the
 * names of its fields. Wired supplies the fields, and WiringScene sets up a one-scene world in
 * which a test's own build function runs first and BindByName straight after it. The scene keeps
 * the returned count and the log, which the tests read once loading is done. One test follows the
 * references that bind or are left alone; the other walks a table of scenes in which a single
 * field fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/engine/scene_wiring.h"
#include "platform/engine/ui_components.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// A behaviour with one reference of each kind a scene wires by name.
class Wired : public Behaviour {
    KERBSIDE_TYPE(Wired)
public:
    Ref<SceneObject> Panel;
    Ref<Text> Label;
    std::vector<Ref<SceneObject>> Stops;
    std::vector<Ref<Text>> Lines;
    Ref<SceneObject> Chosen;
    Ref<SceneObject> Later;
};

// These names matter to the tests: objects are created under them, FindField looks them up, and
// the expected log lines begin with "Wired." and the field.
KERBSIDE_REFLECT(Wired, Behaviour) {
    KERBSIDE_FIELDS(Panel, Label, Stops, Lines, Chosen, Later);
}

// An empty reference becomes "-", so an unbound entry shows up as a mismatch in the comparison
// instead of being dereferenced.
std::vector<std::string> Names(const std::vector<Ref<SceneObject>>& refs) {
    std::vector<std::string> names;
    for (const auto& ref : refs) names.push_back(ref ? ref->Name() : "-");
    return names;
}

// The scene "Wiring", built by `build`, and what BindByName said of `Wired` at its end.
struct WiringScene {
    // The scene function holds `this`, so a WiringScene has to stay where it was constructed for
    // as long as its world may load the scene.
    explicit WiringScene(std::function<void(Engine&, Wired&)> build)
        : world({{"Wiring", [this, build](Engine& e) {
                      wired = &e.CreateObject("Handler").AddComponent<Wired>();
                      build(e, *wired);
                      // Binding comes after `build`, when the objects exist and a reference set by
                      // hand is no longer empty. "Later" is named as the field to leave out.
                      unwired = BindByName(*wired, e, {"Later"});
                  }}}) {
        // Loading waits for the constructor body because `wired` and `unwired` are declared after
        // `world`: their initialisers run once it is built and would wipe out results written
        // earlier.
        world.engine.LoadFirstScene();
    }
    // Other engine messages may be in the same log, so just the lines about Wired's fields are
    // kept for comparison.
    std::vector<std::string> Reports() {
        std::vector<std::string> lines;
        for (const auto& line : world.engine.GetLog().Lines())
            if (line.starts_with("Wired.")) lines.push_back(line);
        return lines;
    }

    TestWorld world;
    Wired* wired = nullptr;
    // Minus one is no possible count, so a scene that never reached BindByName cannot pass for one
    // with nothing unwired.
    int unwired = -1;
};

Text& AddText(Engine& e, const std::string& name, SceneObject* parent = nullptr) {
    return e.CreateObject(name, parent).AddComponent<Text>();
}

TEST(BindByName, BindsEachEmptyReferenceToTheObjectOfItsNameAndLeavesTheRestAlone) {
    SceneObject *panel = nullptr, *byHand = nullptr;
    Text* label = nullptr;
    std::vector<Text*> lines;
    WiringScene scene([&](Engine& e, Wired& w) {
        SceneObject& canvas = e.CreateObject("Canvas");
        panel = &e.CreateObject("Panel", &canvas);
        panel->SetActive(false);  // hidden panels are wired as well
        label = &AddText(e, "Label", panel);
        SceneObject& stops = e.CreateObject("Stops");
        for (const char* stop : {"North", "Gone", "East", "South"}) e.CreateObject(stop, &stops);
        // Removed at once, before the binding at the end of this same scene setup, so the list
        // must close up to North, East, South in child order.
        e.DestroyImmediate(*stops.FindChild("Gone"));
        SceneObject& list = e.CreateObject("Lines", &canvas);
        for (const char* line : {"First", "Second"}) lines.push_back(&AddText(e, line, &list));
        // Set by the scene to another object than the one of its name: stays so.
        byHand = &e.CreateObject("Picked");
        // An object of the field's name has to exist, or an untouched Chosen would prove nothing.
        e.CreateObject("Chosen");
        w.Chosen = byHand;
    });
    Wired& w = *scene.wired;
    EXPECT_EQ(w.Panel.Get(), panel);
    EXPECT_EQ(w.Label.Get(), label);
    EXPECT_EQ(Names(w.Stops), (std::vector<std::string>{"North", "East", "South"}));
    ASSERT_EQ(w.Lines.size(), 2u);
    EXPECT_EQ(w.Lines[0].Get(), lines[0]);
    EXPECT_EQ(w.Lines[1].Get(), lines[1]);
    EXPECT_EQ(w.Chosen.Get(), byHand);
    // Left to the behaviour: neither bound nor reported.
    EXPECT_FALSE(w.Later);
    EXPECT_EQ(scene.unwired, 0);
    EXPECT_TRUE(scene.Reports().empty());
}

struct UnwiredCase {
    const char* name;
    std::function<void(Engine&)> build;  // every field but the one that fails finds its object
    // Looked up by reflection afterwards, to see that the failed reference stayed empty.
    const char* field;
    const char* logged;
};

// Gives every field except `failing` something it can bind to, with one child for each list. A
// case then adds its own broken object, so a single report is expected.
void AllBut(Engine& e, std::string_view failing) {
    if (failing != "Panel") e.CreateObject("Panel");
    if (failing != "Label") AddText(e, "Label");
    if (failing != "Stops") e.CreateObject("A", &e.CreateObject("Stops"));
    if (failing != "Lines") AddText(e, "A", &e.CreateObject("Lines"));
    if (failing != "Chosen") e.CreateObject("Chosen");
}

TEST(BindByName, AReferenceItCannotBindIsReportedWithTheNameLookedForAndTheScene) {
    const UnwiredCase cases[] = {
        {"NoObjectOfTheName", [](Engine& e) { AllBut(e, "Panel"); }, "Panel",
         "Wired.Panel is not wired: scene \"Wiring\" has no object \"Panel\""},
        {"TwoObjectsOfTheName",
         [](Engine& e) {
             AllBut(e, "Panel");
             e.CreateObject("Panel");
             // The second Panel sits under Box, so the expected count of 2 covers nested objects
             // as well as top-level ones.
             e.CreateObject("Panel", &e.CreateObject("Box"));
         },
         "Panel", "Wired.Panel is not wired: scene \"Wiring\" has 2 objects named \"Panel\""},
        {"ObjectWithoutTheComponent",
         [](Engine& e) {
             AllBut(e, "Label");
             e.CreateObject("Label").AddComponent<Image>();
         },
         "Label", "Wired.Label is not wired: \"Label\" in scene \"Wiring\" has no Text"},
        {"ListWithoutChildren",
         [](Engine& e) {
             AllBut(e, "Stops");
             e.CreateObject("Stops");
         },
         "Stops", "Wired.Stops is not wired: \"Stops\" in scene \"Wiring\" has no children"},
        {"ListChildWithoutTheComponent",
         [](Engine& e) {
             AllBut(e, "Lines");
             SceneObject& list = e.CreateObject("Lines");
             AddText(e, "First", &list);
             // The first child would bind and the second has no Text. The list must then stay
             // wholly empty, not half filled.
             e.CreateObject("Blank", &list);
         },
         "Lines", "Wired.Lines is not wired: \"Blank\" under \"Lines\" in scene \"Wiring\" has no Text"},
    };
    for (const UnwiredCase& c : cases) {
        SCOPED_TRACE(c.name);
        WiringScene scene([&](Engine& e, Wired&) { c.build(e); });
        EXPECT_EQ(scene.unwired, 1);
        EXPECT_EQ(scene.Reports(), std::vector<std::string>{c.logged});
        const FieldInfo* field = Wired::StaticType().FindField(c.field);
        ASSERT_NE(field, nullptr);
        // A list field answers through List() and must have no entries; a single reference has no
        // list and must hold a null object.
        const Value left = field->get(scene.wired);
        EXPECT_TRUE(left.List() ? left.List()->empty() : left.Object() == nullptr) << "left empty";
    }
}

}  // namespace
}  // namespace kerbside::testing
