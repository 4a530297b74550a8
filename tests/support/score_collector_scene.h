#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mission/score_collector.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/headless/headless_physics.h"
#include "platform/vehicle/car_controller.h"
#include "state/car_customizer.h"
#include "support/recorder.h"

namespace kerbside::testing {

// A driving scene cut down to what the mission controller wires to: the car with its body,
// collider, controller and ScoreCollector, the wallet, every panel as a plain object named after
// its field, the texts, the fuel gauge, the light, the mission item groups, the passenger sets, the
// part models and one trigger of each tag. Triggers and contacts are told to headless physics.
// Scene 1 is this scene, so a reload builds it again (the pointers below follow).
class ScoreCollectorScene : public ::testing::Test {
public:
    static constexpr int kItemsPerGroup = 9;  // the largest target
    static constexpr int kPassengerSets = 4;

    void SetUp() override;
    void TearDown() override;

    // Loads the driving scene and runs its first frame; the store holds what the test put there.
    void Start(bool city = true);

    void Frames(int n);
    // Frames of `step` real seconds until `seconds` have passed.
    void RunFor(double seconds, double step = 0.25);

    // The trigger or solid object the car meets, then one frame.
    void Enter(SceneObject& trigger);
    void Hit(SceneObject& thing, float speed);
    void Command(const std::string& name) { collector->OnWhichMission(name); }
    // A start point that accepting a mission does not hide (those on the map are hidden).
    SceneObject& SecondStartPoint(const std::string& tag);

    // The behaviour's fields, private ones too, through its reflection.
    Value Field(const std::string& name) const;
    int Int(const std::string& name) const { return int(Field(name).Number()); }
    bool Flag(const std::string& name) const;
    void Set(const std::string& name, const Value& value);

    // The object wired to a scene-object field, and the text of a text field.
    SceneObject& Obj(const std::string& field) const;
    bool Shown(const std::string& field) const { return Obj(field).ActiveSelf(); }
    const std::string& TextOf(const std::string& field) const;

    PrefsStore& Store() { return world->store; }
    Engine& E() { return world->engine; }
    bool Logged(const std::string& line) const { return world->engine.GetLog().Contains(line); }
    bool Frozen() const { return car->GetComponent<RigidBody>()->kinematic; }
    int Coins() const { return wallet->TotalMoney; }
    // Clicks since the scene started.
    int Clicks() const { return int(click->PlayCount()) - clicksAtStart_; }

    // Built per scene.
    SceneObject* car = nullptr;
    ScoreCollector* collector = nullptr;
    CarController* controller = nullptr;
    CarCustomizer* wallet = nullptr;
    Text* moneyText = nullptr;
    AudioSource* click = nullptr;
    Image* gauge = nullptr;
    Light* sun = nullptr;
    std::vector<SceneObject*> giftGroups, diamondGroups;
    std::vector<std::vector<SceneObject*>> giftItems, diamondItems;
    std::vector<SceneObject*> pickUpSets, pickUpPlaces, pickUpPoints, destinations, dropPoints, seated;
    std::vector<SceneObject*> missionPoints;  // the start points: gift pack, diamond, passenger
    std::vector<SceneObject*> backBumpers, frontBumpers, lights;
    std::shared_ptr<Material> tyre;
    // One of each trigger tag, and a city object to run into.
    std::map<std::string, SceneObject*> triggers;
    SceneObject* cityThing = nullptr;
    SceneObject* otherThing = nullptr;

    // Set before Start: how many part models each list holds, and the tyre textures.
    int partModels = ScoreCollector::kPartVariants;
    int tyreTextures = ScoreCollector::kPartVariants;

    std::unique_ptr<TestWorld> world;
    HeadlessPhysics physics;

private:
    void Build(Engine& e);

    std::map<std::string, SceneObject*> fields_;
    std::map<std::string, Text*> texts_;
    int clicksAtStart_ = 0;
};

}  // namespace kerbside::testing
