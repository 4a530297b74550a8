#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/desktop/physics/bullet_physics.h"
#include "platform/engine/physics_components.h"
#include "platform/headless/headless_physics.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

// Switches another object off when something enters its own.
class SwitchesOtherOff : public Behaviour {
    KERBSIDE_TYPE(SwitchesOtherOff)
public:
    Ref<SceneObject> other;

protected:
    void OnTriggerEnter(SceneObject&) override {
        if (other) other->SetActive(false);
    }
};

}  // namespace

KERBSIDE_REFLECT(SwitchesOtherOff, Behaviour) {}

namespace {

enum class Driver { Headless, Bullet };
enum class Meeting { Trigger, Contact };

// A car body on course for a checkpoint (a trigger) or a wall (solid) inside a track group, each
// with a recorder, on either driver's physics. The headless driver is told of the meeting; Bullet
// finds it as the car moves.
struct Course {
    Course(Driver on, Meeting kind) : driver(on), meeting(kind) {
        engine.SetPhysics(driver == Driver::Headless ? static_cast<PhysicsWorld*>(&headless) : &bullet);
        car = &Add("Car", nullptr, {0, 0, 0}, {1, 1, 1}, false);
        auto& body = car->AddComponent<RigidBody>();
        body.useGravity = false;
        body.velocity = {0, 0, meeting == Meeting::Trigger ? 12.0f : 6.0f};
        track = &engine.CreateObject("Track");
        target = &Add("Target", track, {0, 0, 10}, {6, 6, 1}, meeting == Meeting::Trigger);
    }

    SceneObject& Add(const std::string& name, SceneObject* parent, Vec3 position, Vec3 size, bool trigger) {
        SceneObject& o = engine.CreateObject(name, parent);
        o.localPosition = position;
        auto& collider = o.AddComponent<Collider>();
        collider.size = size;
        collider.isTrigger = trigger;
        auto& recorder = o.AddComponent<Recorder>();
        recorder.journal = &journal;
        recorder.label = name;
        return o;
    }

    // Frames enough for the car to reach the target, and for Bullet to have passed it.
    void Run() {
        if (driver == Driver::Headless) {
            if (meeting == Meeting::Trigger)
                headless.QueueTriggerEnter(*car, *target);
            else
                headless.QueueContact(*car, *target, {0, 0, 6});
        }
        for (int i = 0; i < 180; ++i) engine.RunFrame(kFrame);
    }

    // How many times the object's recorder heard of a meeting.
    int Heard(const std::string& label) const {
        const std::string hook = label + (meeting == Meeting::Trigger ? ":Trigger " : ":Contact ");
        return int(std::count_if(journal.begin(), journal.end(),
                                 [&](const std::string& line) { return line.starts_with(hook); }));
    }

    static constexpr double kFrame = 1.0 / 60.0;
    Driver driver;
    Meeting meeting;
    std::vector<std::string> journal;
    PrefsStore store;
    Engine engine{store, {}};
    HeadlessPhysics headless;
    BulletPhysics bullet{engine};
    SceneObject* car = nullptr;
    SceneObject* track = nullptr;
    SceneObject* target = nullptr;
};

struct Case {
    const char* name;
    std::function<void(Course&)> arrange;
    int delivered;
};

const Case kCases[] = {
    {"BothOn", [](Course&) {}, 1},
    {"TargetInactive", [](Course& c) { c.target->SetActive(false); }, 0},
    {"TargetsParentInactive", [](Course& c) { c.track->SetActive(false); }, 0},
    {"TargetColliderDisabled", [](Course& c) { c.target->GetComponent<Collider>()->enabled = false; }, 0},
    {"CarInactive", [](Course& c) { c.car->SetActive(false); }, 0},
    {"CarColliderDisabled", [](Course& c) { c.car->GetComponent<Collider>()->enabled = false; }, 0},
    // A body is made of the solid colliders below it too: one of them is enough to take part.
    {"CarColliderDisabledButAPartsOn",
     [](Course& c) {
         c.car->GetComponent<Collider>()->enabled = false;
         c.engine.CreateObject("Bumper", c.car).AddComponent<Collider>();
     },
     1},
    {"CarColliderDisabledAndItsPartInactive",
     [](Course& c) {
         c.car->GetComponent<Collider>()->enabled = false;
         SceneObject& bumper = c.engine.CreateObject("Bumper", c.car);
         bumper.AddComponent<Collider>();
         bumper.SetActive(false);
     },
     0},
};

using Params = std::tuple<Driver, Meeting, Case>;

std::string DriverName(Driver driver) {
    return driver == Driver::Headless ? "Headless" : "Bullet";
}

void PrintTo(Driver driver, std::ostream* out) {
    *out << DriverName(driver);
}
void PrintTo(Meeting meeting, std::ostream* out) {
    *out << (meeting == Meeting::Trigger ? "trigger" : "contact");
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<Params>& info) {
    const auto& [driver, meeting, c] = info.param;
    return DriverName(driver) + (meeting == Meeting::Trigger ? "Trigger" : "Contact") + "_" + c.name;
}

struct PhysicsEventRule : ::testing::TestWithParam<Params> {};

TEST_P(PhysicsEventRule, AMeetingReachesBothSidesOnlyWhileBothAreInThePhysicsWorld) {
    const auto& [driver, meeting, c] = GetParam();
    Course course(driver, meeting);
    c.arrange(course);
    course.Run();
    EXPECT_EQ(course.Heard("Car"), c.delivered);
    EXPECT_EQ(course.Heard("Target"), c.delivered);
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, PhysicsEventRule,
                         ::testing::Combine(::testing::Values(Driver::Headless, Driver::Bullet),
                                            ::testing::Values(Meeting::Trigger, Meeting::Contact),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

struct PhysicsEventRuleInOneStep : ::testing::TestWithParam<Driver> {};

// Two checkpoints in one place, entered in the same step: the first one's reaction switches the
// other off, so the car hears of one only.
TEST_P(PhysicsEventRuleInOneStep, ACheckpointSwitchedOffByAnEarlierReactionIsNotEntered) {
    Course course(GetParam(), Meeting::Trigger);
    SceneObject& twin = course.Add("Twin", course.track, {0, 0, 10}, {6, 6, 1}, true);
    course.target->AddComponent<SwitchesOtherOff>().other = &twin;
    twin.AddComponent<SwitchesOtherOff>().other = course.target;
    if (GetParam() == Driver::Headless) course.headless.QueueTriggerEnter(*course.car, twin);
    course.Run();
    EXPECT_EQ(course.Heard("Car"), 1);
    EXPECT_EQ(course.Heard("Target") + course.Heard("Twin"), 1);
    EXPECT_NE(course.target->ActiveSelf(), twin.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, PhysicsEventRuleInOneStep,
                         ::testing::Values(Driver::Headless, Driver::Bullet),
                         [](const auto& driver) { return DriverName(driver.param); });

}  // namespace
}  // namespace kerbside::testing
