/*
 * Builds a driving scene around a ScoreCollector and gives tests the means to drive and inspect
 * it. Build creates the objects first, then adds the collector and wires it, mostly by field name
 * through reflection. Start loads that scene, Enter and Hit queue a physics event and run the
 * frame that follows it, and Field, Obj and TextOf read the outcome. Loading the scene again
 * reruns Build, so pointers taken earlier are stale.
 */
#include "support/score_collector_scene.h"

#include <cmath>
#include <stdexcept>

#include "menu/main_scene_handler.h"
#include "platform/engine/animator.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/physics_components.h"
#include "scenes/game_scenes.h"

namespace kerbside::testing {

namespace {

// Plain scene objects the controller shows and hides, with whether the scene starts them shown.
struct Panel {
    // Serves as the object's name, the key in `fields_` and the reflected field name, so its
    // spelling must match the ScoreCollector field exactly.
    const char* field;
    bool shown;
};

constexpr Panel kPanels[] = {
    {"Snow", false},
    {"Rain", false},
    {"HeadLight", false},
    {"RewardText", false},
    {"RewardTextMinus", false},
    {"AdjustmentButton", true},
    {"AdNotAvailablePanel", false},
    {"WeatherPanel", false},
    {"GateOpenSound", false},
    {"WatchAdButton", true},
    {"RefillAlarm", false},
    {"MissionList", false},
    {"CompleteScreen", false},
    {"Checkpoint", true},
    {"MissionDiscriptionMenu", false},
    {"Passenger", false},
    {"Gift", false},
    {"Diamond", false},
    {"MissionFailScreen", false},
    {"PetrolScreen", false},
    {"NotEnoughMoney", false},
    {"RemaningCheckPoints", false},
    {"TimerBox", false},
    {"MusicCkPoint", false},
    {"Door", true},
    {"SittingPossition", true},
    {"CoinImage", true},
    {"AdMayAppearScreen", false},
};

constexpr const char* kTexts[] = {"MinText", "SecText", "TotalMissionsObject",
                                  "TotalMissionsObjectDiscription", "CashRewarded"};

SceneObject& Trigger(Engine& e, const std::string& name, const std::string& tag,
                     SceneObject* parent = nullptr) {
    SceneObject& o = e.CreateObject(name, parent);
    o.SetTag(tag);
    o.AddComponent<Collider>().isTrigger = true;
    return o;
}

// Wraps the pointers in the one Value that reflection takes for a list field, keeping their order.
Value List(const std::vector<SceneObject*>& objects) {
    ValueList list;
    for (SceneObject* o : objects) list.emplace_back(o);
    return list;
}

}  // namespace

void ScoreCollectorScene::SetUp() {
    RegisterGameTypes();
    TypeRegistry::ResetStatics();
    // The order matters: Start loads index 1, the built scene, while index 0 stays empty.
    world = std::make_unique<TestWorld>(std::vector<SceneDefinition>{
        {"Sample", [](Engine&) {}}, {"MAINSCENE", [this](Engine& e) { Build(e); }}});
    // The engine gets only the address of the fixture's physics, which is why TearDown destroys
    // the world while the fixture is still whole.
    world->engine.SetPhysics(&physics);
}

void ScoreCollectorScene::TearDown() {
    world.reset();
    TypeRegistry::ResetStatics();
}

void ScoreCollectorScene::Start(bool city) {
    // Set after SetUp's reset of the statics and before the load, so that the scene already finds
    // the choice when it starts.
    MainSceneHandler::WhichLevel = city;
    world->engine.LoadScene(1);
    Frames(1);
    // Taken after the first frame, so a sound played while the scene starts is not counted by
    // Clicks.
    clicksAtStart_ = int(click->PlayCount());
}

void ScoreCollectorScene::Build(Engine& e) {
    // A reload runs Build on the same fixture. Without the clearing, the lists would keep pointers
    // into the previous scene and the new objects would land behind them, at the wrong indices.
    fields_.clear();
    texts_.clear();
    giftGroups.clear();
    diamondGroups.clear();
    giftItems.clear();
    diamondItems.clear();
    pickUpSets.clear();
    pickUpPlaces.clear();
    pickUpPoints.clear();
    destinations.clear();
    dropPoints.clear();
    seated.clear();
    missionPoints.clear();
    backBumpers.clear();
    frontBumpers.clear();
    lights.clear();
    triggers.clear();

    SceneObject& walletObject = e.CreateObject("CarCustomizer");
    moneyText = &e.CreateObject("MoneyText").AddComponent<Text>();
    wallet = &walletObject.AddComponent<CarCustomizer>();
    wallet->MoneyText = moneyText;

    car = &e.CreateObject("PlayerCar");
    car->SetTag("Player");
    car->AddComponent<RigidBody>();
    car->AddComponent<Collider>();
    controller = &car->AddComponent<CarController>();

    for (const Panel& p : kPanels) {
        SceneObject& o = e.CreateObject(p.field);
        o.SetActive(p.shown);
        fields_[p.field] = &o;
    }
    fields_["Door"]->AddComponent<Animator>();
    fields_["CoinImage"]->AddComponent<Animator>();
    for (const char* name : kTexts) texts_[name] = &e.CreateObject(name).AddComponent<Text>();
    click = &e.CreateObject("ButtonS").AddComponent<AudioSource>();
    click->playOnAwake = false;
    gauge = &e.CreateObject("FuelGauge").AddComponent<Image>();
    sun = &e.CreateObject("DirectionalLight").AddComponent<Light>();
    sun->kind = Light::Kind::Directional;

    // Filled along the way for the two combined lists. `markedItems` ends with 2 kinds x 5 groups
    // x 9 items = 90 entries, and `missionGroups` with 5 + 5 groups and 4 pairs of set and
    // destination = 18.
    std::vector<SceneObject*> markedItems, missionGroups;
    // Keeps groups and items parallel: `items[n][i]` is item i of `groups[n]`, named for example
    // "GiftPackGroup0Item3".
    auto itemGroups = [&](const char* kind, std::vector<SceneObject*>& groups,
                          std::vector<std::vector<SceneObject*>>& items) {
        for (int n = 0; n < 5; ++n) {
            SceneObject& group = e.CreateObject(std::string(kind) + std::to_string(n));
            group.SetActive(false);
            groups.push_back(&group);
            missionGroups.push_back(&group);
            items.emplace_back();
            for (int i = 0; i < kItemsPerGroup; ++i) {
                SceneObject& item =
                    Trigger(e, group.Name() + "Item" + std::to_string(i), "MissionsThings", &group);
                // The marker starts off on its own account, so showing the group does not by
                // itself enable it.
                item.AddComponent<MapMarker>().enabled = false;
                items.back().push_back(&item);
                markedItems.push_back(&item);
            }
        }
    };
    itemGroups("GiftPackGroup", giftGroups, giftItems);
    itemGroups("DiamondGroup", diamondGroups, diamondItems);
    for (int n = 0; n < kPassengerSets; ++n) {
        const std::string number = std::to_string(n);
        SceneObject& set = e.CreateObject("PickUpSet" + number);
        set.SetActive(false);
        pickUpSets.push_back(&set);
        // A child of the hidden set, so it becomes active in the scene only with that set, whereas
        // the pick-up point below stands apart and starts active.
        pickUpPlaces.push_back(&Trigger(e, "PickUpPlace" + number, "PickUpPossition", &set));
        SceneObject& point = e.CreateObject("PickUpPoint" + number);
        // Every set gets its own spot: points at x = 100, 200, 300 and 400, destinations at z =
        // 50, 100, 150 and 200. A measured distance can therefore tell which set is in use.
        point.localPosition = {100.0f * float(n + 1), 0, 0};
        pickUpPoints.push_back(&point);
        SceneObject& destination = e.CreateObject("Destination" + number);
        destination.localPosition = {0, 0, 50.0f * float(n + 1)};
        destination.SetActive(false);
        destinations.push_back(&destination);
        dropPoints.push_back(&Trigger(e, "DropPoint" + number, "DropPoint", &destination));
        SceneObject& rider = e.CreateObject("PassJoan" + number);
        rider.SetActive(false);
        rider.AddComponent<Animator>();
        seated.push_back(&rider);
        missionGroups.push_back(&set);
        missionGroups.push_back(&destination);
    }
    // These three go both into the ordered list of start points and into the map by tag, so a test
    // can reach the same object either way.
    for (const char* tag : {"GiftPack", "Diamond", "Passenger"}) {
        SceneObject& point = Trigger(e, std::string(tag) + "Point", tag);
        point.AddComponent<MapMarker>();
        missionPoints.push_back(&point);
        triggers[tag] = &point;
    }
    // The "Destination" trigger here is separate from the numbered destination objects above,
    // whose own triggers are the drop points.
    for (const char* tag : {"CheckPoint", "Petrol", "Destination", "Water", "Mission"})
        triggers[tag] = &Trigger(e, std::string(tag) + "Trigger", tag);
    // Two solid colliders that differ in the tag: only this one carries "CityThing", so a test can
    // compare hits on each.
    cityThing = &e.CreateObject("Lamppost");
    cityThing->SetTag("CityThing");
    cityThing->AddComponent<Collider>();
    otherThing = &e.CreateObject("Kerb");
    otherThing->AddComponent<Collider>();

    auto parts = [&](const char* kind, std::vector<SceneObject*>& models) {
        // Names count from 1 while the lists count from 0, so BackBumper1 is `backBumpers[0]`. The
        // count comes from `partModels`, which a test may change before Start.
        for (int i = 0; i < partModels; ++i) {
            SceneObject& model = e.CreateObject(std::string(kind) + std::to_string(i + 1), car);
            model.SetActive(false);
            models.push_back(&model);
        }
    };
    parts("BackBumper", backBumpers);
    parts("FrontBumper", frontBumpers);
    parts("Light", lights);
    tyre = std::make_shared<Material>("Tyre");

    // Added once the objects it refers to exist, as the wiring below needs their addresses.
    collector = &car->AddComponent<ScoreCollector>();
    for (const auto& [field, object] : fields_) Set(field, object);
    // Passed as the base type Component*, unlike the panels, which go in as scene objects.
    for (const auto& [field, text] : texts_) Set(field, static_cast<Component*>(text));
    collector->PlayerCar = car;
    collector->ButtonS = click;
    collector->SliderImage = gauge;
    collector->DirecLight = sun;
    // The fixture's shared_ptr keeps the material alive, since only its address is handed over.
    collector->Tyre = tyre.get();
    for (int i = 0; i < tyreTextures; ++i) {
        auto texture = std::make_shared<Texture>();
        texture->name = "Tyre" + std::to_string(i + 1);
        collector->TyreTexture.push_back(texture);
    }
    Set("MapMarkerMissionsPoint", List(missionPoints));
    Set("MissionsThingsOnMap", List(markedItems));
    Set("GiftPackMission", List(giftGroups));
    Set("DiamondMissionList", List(diamondGroups));
    Set("PassengerPickUpList", List(pickUpSets));
    Set("PicKUpPoint", List(pickUpPoints));
    Set("Destination", List(destinations));
    Set("PassJoan", List(seated));
    Set("TotalMissionList", List(missionGroups));
    Set("CarBackBumper", List(backBumpers));
    Set("CarFrontBumper", List(frontBumpers));
    Set("Light", List(lights));
}

void ScoreCollectorScene::Frames(int n) {
    world->Frames(n);
}

void ScoreCollectorScene::RunFor(double seconds, double step) {
    // The frame count is fixed beforehand, so no error builds up over a long run. One second at
    // 0.25 gives 4 frames, and 1.1 seconds gives 4.4, rounded up to 5. The 1e-9 keeps a quotient a
    // hair above a whole number from adding a frame.
    for (int i = 0, n = int(std::ceil(seconds / step - 1e-9)); i < n; ++i) world->engine.RunFrame(step);
}

void ScoreCollectorScene::Enter(SceneObject& trigger) {
    // Queueing alone only stores the event; the frame after it gives the engine the chance to
    // deliver it.
    physics.QueueTriggerEnter(*car, trigger);
    Frames(1);
}

void ScoreCollectorScene::Hit(SceneObject& thing, float speed) {
    physics.QueueContact(*car, thing, {0, 0, speed});
    Frames(1);
}

SceneObject& ScoreCollectorScene::SecondStartPoint(const std::string& tag) {
    // Made after Build has wired the lists, so it is in neither `missionPoints` nor the
    // collector's marker list.
    return Trigger(world->engine, tag + "PointElsewhere", tag);
}

Value ScoreCollectorScene::Field(const std::string& name) const {
    const FieldInfo* field = ScoreCollector::StaticType().FindField(name);
    if (!field) {
        // Marks the test as failed but lets it run on, with an empty Value as the result.
        ADD_FAILURE() << "ScoreCollector has no field " << name;
        return {};
    }
    return field->get(collector);
}

bool ScoreCollectorScene::Flag(const std::string& name) const {
    const Value v = Field(name);
    // As gives null when the field holds another type. That fails the test, and the caller gets
    // false.
    const bool* b = v.As<bool>();
    if (!b) ADD_FAILURE() << name << " is not a flag";
    return b && *b;
}

void ScoreCollectorScene::Set(const std::string& name, const Value& value) {
    const FieldInfo* field = ScoreCollector::StaticType().FindField(name);
    // A failed ASSERT leaves only this function. A wrong name in Build therefore fails the test
    // while the rest of the wiring still runs.
    ASSERT_NE(field, nullptr) << name;
    ASSERT_TRUE(field->set(collector, value)) << name;
}

SceneObject& ScoreCollectorScene::Obj(const std::string& field) const {
    auto found = fields_.find(field);
    // A reference cannot stand for "not found", so an unknown name throws, which GoogleTest
    // reports as a failure of the test.
    if (found == fields_.end()) throw std::logic_error("no scene object for " + field);
    return *found->second;
}

const std::string& ScoreCollectorScene::TextOf(const std::string& field) const {
    // The reference is to the live component's text: it shows later changes and must not be kept
    // across a reload.
    auto found = texts_.find(field);
    if (found == texts_.end()) throw std::logic_error("no text for " + field);
    return found->second->text;
}

}  // namespace kerbside::testing
