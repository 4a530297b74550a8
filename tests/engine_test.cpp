/*
 * Checks the engine by running frames by hand and reading what happened. The lifecycle, focus and
 * physics tests often attach Recorders that write their callbacks into a shared journal, then
 * compare it with the exact order wanted; small behaviours that destroy, hide or add things in
 * mid-callback cover the awkward moments. Other tests look at scene loading, the clock, finding
 * objects, basic components, transforms, log lines and random numbers. The random tests need no
 * engine, and part of what they fix is the exact sequence a seed gives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/ui_components.h"
#include "platform/headless/headless_physics.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

// Destroys a victim and then itself in its Update.
class Killer : public Behaviour {
    KERBSIDE_TYPE(Killer)
public:
    Ref<SceneObject> victim;

protected:
    void Update() override {
        if (victim) GetEngine().DestroyImmediate(*victim);
        GetEngine().DestroyImmediate(Owner());
    }
};

// Destroys a victim, and itself, when the window's focus changes.
class FocusKiller : public Behaviour {
    KERBSIDE_TYPE(FocusKiller)
public:
    Ref<SceneObject> victim;

protected:
    void OnApplicationFocus(bool) override {
        // Destroy, unlike DestroyImmediate, lets the round of callbacks finish: the victim still
        // hears the change before it goes.
        if (victim) GetEngine().Destroy(*victim);
        GetEngine().Destroy(Owner());
    }
};

class EnableCounter : public Behaviour {
    KERBSIDE_TYPE(EnableCounter)
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

// Gives its object a sound and another behaviour when it wakes.
class Outfitter : public Behaviour {
    KERBSIDE_TYPE(Outfitter)
protected:
    void Awake() override {
        // Both components arrive while the object is being activated, so an activation walk that
        // also picks up new ones would enable them twice.
        Owner().AddComponent<AudioSource>();
        Owner().AddComponent<EnableCounter>();
    }
};

// Hides or destroys its own object while it wakes, as a duplicate singleton does.
class Vanisher : public Behaviour {
    KERBSIDE_TYPE(Vanisher)
public:
    // Static because AddComponent wakes the behaviour at once on an active object, before the
    // caller has an instance to set up. The test must point journal at a list first and clears it
    // afterwards.
    static inline std::vector<std::string>* journal = nullptr;
    static inline bool destroy = false;

protected:
    void Awake() override {
        journal->push_back("Awake");
        if (destroy)
            GetEngine().DestroyImmediate(Owner());
        else
            Owner().SetActive(false);
    }
    void OnEnable() override { journal->push_back("OnEnable"); }
    void OnDisable() override { journal->push_back("OnDisable"); }
    void OnDestroy() override { journal->push_back("OnDestroy"); }
};

}  // namespace

KERBSIDE_REFLECT(Killer, Behaviour) {}
KERBSIDE_REFLECT(FocusKiller, Behaviour) {}
KERBSIDE_REFLECT(Vanisher, Behaviour) {}
KERBSIDE_REFLECT(EnableCounter, Behaviour) {}
KERBSIDE_REFLECT(Outfitter, Behaviour) {}

namespace {

// In a live world the object wakes inside AddComponent, before journal and label are set, so its
// Awake and OnEnable go unrecorded. While a scene is being built, or under an inactive parent,
// waking comes later and both are recorded. The recorder keeps a plain pointer, so the list must
// last as long as the recorder can write to it.
Recorder& AddRecorder(Engine& engine, std::vector<std::string>& journal, const std::string& name,
                      SceneObject* parent = nullptr) {
    auto& r = engine.CreateObject(name, parent).AddComponent<Recorder>();
    r.journal = &journal;
    r.label = name;
    return r;
}

TEST(EngineLifecycle, SceneContentWakesAfterWiringThenStartsThenUpdatesInFrameOrder) {
    std::vector<std::string> journal;
    TestWorld world({{"Only", [&](Engine& e) {
                          AddRecorder(e, journal, "a");
                          journal.push_back("built a");
                          AddRecorder(e, journal, "b");
                      }}});
    // The second frame shows that Start runs once. An object finishes Awake and OnEnable before
    // the next one wakes, while each later stage runs for both objects before the following stage
    // begins.
    world.Frames(2);
    std::vector<std::string> want = {"built a",    "a:Awake",      "a:OnEnable",   "b:Awake",
                                     "b:OnEnable", "a:Start",      "b:Start",      "a:Update",
                                     "b:Update",   "a:LateUpdate", "b:LateUpdate", "a:Update",
                                     "b:Update",   "a:LateUpdate", "b:LateUpdate"};
    EXPECT_EQ(journal, want);
}

TEST(EngineLifecycle, InactiveObjectWakesOnlyWhenActivatedAndUpdatesOnlyWhileActive) {
    std::vector<std::string> journal;
    TestWorld world;
    SceneObject& parent = world.engine.CreateObject("parent");
    // The parent is switched off before the child is added, so nothing wakes early and the
    // recorder is fully labelled when it does.
    parent.SetActive(false);
    AddRecorder(world.engine, journal, "child", &parent);
    world.Frames(1);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    world.Frames(1);
    parent.SetActive(false);
    world.Frames(1);
    std::vector<std::string> want = {"child:Awake",  "child:OnEnable",   "child:Start",
                                     "child:Update", "child:LateUpdate", "child:OnDisable"};
    EXPECT_EQ(journal, want);
}

TEST(EngineLifecycle, ComponentsAddedWhileTheirObjectActivatesAreEnabledOnce) {
    TestWorld world;
    SceneObject& o = world.engine.CreateObject("o");
    o.SetActive(false);
    o.AddComponent<Outfitter>();
    o.SetActive(true);
    EXPECT_EQ(o.GetComponent<AudioSource>()->PlayCount(), 1u);
    EXPECT_EQ(o.GetComponent<EnableCounter>()->enables, 1);
}

TEST(EngineLifecycle, DestroyDuringUpdateIsSafeAndDestroyedObjectsAreNotFound) {
    std::vector<std::string> journal;
    Ref<Recorder> ref;
    TestWorld world({{"Only", [&](Engine& e) {
                          // Made first so that its Update runs ahead of the victim's. Starts come
                          // before any Update in a frame, which is why the victim's Start still
                          // appears.
                          auto& killer = e.CreateObject("killer").AddComponent<Killer>();
                          Recorder& victim = AddRecorder(e, journal, "victim");
                          killer.victim = &victim.Owner();
                          ref = &victim;
                      }}});
    world.Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.engine.Find("victim"), nullptr);
    EXPECT_EQ(world.engine.Find("killer"), nullptr);
    // Destroyed before its first Update ran: woke, started, disabled, destroyed.
    std::vector<std::string> want = {"victim:Awake", "victim:OnEnable", "victim:Start", "victim:OnDisable",
                                     "victim:OnDestroy"};
    EXPECT_EQ(journal, want);
}

TEST(EngineLifecycle, ADestroyedObjectTakesInNoChildrenAndNoComponents) {
    std::vector<std::string> journal;
    TestWorld world;
    SceneObject& gone = world.engine.CreateObject("gone");
    Recorder& child = AddRecorder(world.engine, journal, "child");
    world.engine.DestroyImmediate(gone);
    // The destroyed parent is refused and the child stays at the top level, still found and
    // updated.
    child.Owner().SetParent(&gone);
    EXPECT_EQ(child.Owner().Parent(), nullptr);
    // AddComponent returns a reference and so cannot give null; on a destroyed object it hands
    // back a component that is already destroyed. Its label is set only to show that it never
    // writes a line.
    Recorder& late = gone.AddComponent<Recorder>();
    EXPECT_TRUE(late.IsDestroyed());
    late.journal = &journal;
    late.label = "late";
    world.Frames(2);  // the destroyed object is freed after the first
    EXPECT_EQ(world.engine.Find("child"), &child.Owner());
    std::vector<std::string> want = {"child:Start", "child:Update", "child:LateUpdate", "child:Update",
                                     "child:LateUpdate"};
    EXPECT_EQ(journal, want);
    child.journal = nullptr;  // the journal goes before the world does
}

TEST(EngineLifecycle, ABehaviourThatGoesAwayWhileWakingIsNeverToldItWasDisabled) {
    struct Case {
        bool destroy;
        std::vector<std::string> want;
    };
    // Destroyed in Awake, the behaviour was never enabled, so an OnDisable would have no partner.
    // Hidden in Awake, it waits for the next activation before it hears OnEnable.
    for (const Case& c :
         {Case{true, {"Awake", "OnDestroy"}}, Case{false, {"Awake", "OnEnable", "OnDisable", "OnDestroy"}}}) {
        std::vector<std::string> journal;
        Vanisher::journal = &journal;
        Vanisher::destroy = c.destroy;
        {
            // The inner block ends the world before the journal is checked, so the OnDestroy of
            // the hidden case is recorded in time.
            TestWorld world;
            SceneObject& object = world.engine.CreateObject("v");
            object.AddComponent<Vanisher>();
            if (!c.destroy) {
                object.SetActive(true);   // now it is told, once
                object.SetActive(false);  // and this pairs with it
            }
        }
        EXPECT_EQ(journal, c.want) << (c.destroy ? "destroyed" : "hidden");
        Vanisher::journal = nullptr;
    }
}

TEST(EngineFocus, OnlyStartedEnabledActiveBehavioursHearEachChangeOnce) {
    std::vector<std::string> journal;
    TestWorld world;
    AddRecorder(world.engine, journal, "on");
    AddRecorder(world.engine, journal, "off").SetEnabled(false);
    AddRecorder(world.engine, journal, "hidden").Owner().SetActive(false);
    world.Frames(1);
    AddRecorder(world.engine, journal, "new");  // not started before the next frame
    journal.clear();

    world.engine.SetApplicationFocus(false);
    world.engine.SetApplicationFocus(false);  // minimised after losing focus: the same loss
    EXPECT_FALSE(world.engine.HasApplicationFocus());
    world.engine.SetApplicationFocus(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"on:Blur", "on:Focus"}));
}

TEST(EngineFocus, ObjectsDestroyedFromTheHookGoAtOnceAndTheRestStillHear) {
    std::vector<std::string> journal;
    TestWorld world;
    auto& killer = world.engine.CreateObject("killer").AddComponent<FocusKiller>();
    Ref<Recorder> victim = &AddRecorder(world.engine, journal, "victim");
    AddRecorder(world.engine, journal, "after");
    killer.victim = &victim->Owner();
    world.Frames(1);
    journal.clear();

    // No frame is run, so the removals are carried out inside this call, once the round is over:
    // the third object hears the blur before the victim is disabled.
    world.engine.SetApplicationFocus(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"victim:Blur", "after:Blur", "victim:OnDisable",
                                                 "victim:OnDestroy"}));
    EXPECT_FALSE(victim);
    EXPECT_EQ(world.engine.Find("killer"), nullptr);
}

TEST(EngineScenes, LoadIsDeferredToNextFrameAndKeepsOnlyKeptObjects) {
    std::vector<std::string> journal;
    TestWorld world({{"Zero",
                      [&](Engine& e) {
                          AddRecorder(e, journal, "menu");
                          e.KeepAcrossLoads(AddRecorder(e, journal, "kept").Owner());
                      }},
                     {"One", [&](Engine& e) { AddRecorder(e, journal, "drive"); }}});
    world.Frames(1);
    EXPECT_EQ(world.engine.ActiveSceneName(), "Zero");
    world.engine.LoadScene(1);
    EXPECT_NE(world.engine.Find("menu"), nullptr);  // not yet
    world.Frames(1);
    EXPECT_EQ(world.engine.ActiveSceneIndex(), 1);
    EXPECT_EQ(world.engine.Find("menu"), nullptr);
    EXPECT_NE(world.engine.Find("kept"), nullptr);
    EXPECT_NE(world.engine.Find("drive"), nullptr);

    // An index with no scene leaves the current scene running and writes a line to the log.
    world.engine.LoadScene(7);
    world.Frames(1);
    EXPECT_EQ(world.engine.ActiveSceneIndex(), 1);
    EXPECT_TRUE(world.engine.GetLog().Contains("scene 7 is not in the build"));
}

TEST(EngineScenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld world({{"Zero", [](Engine& e) { e.CreateObject("menu"); }},
                     {"One", [](Engine& e) { e.CreateObject("drive"); }}});
    world.Frames(1);
    auto load = world.engine.LoadSceneAsync(1);
    load->allowSceneActivation = false;
    // Ten frames show that the load waits and is not merely slow; it stays at 0.9 with the old
    // scene active until the flag is set.
    world.Frames(10);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world.engine.ActiveSceneIndex(), 0);

    load->allowSceneActivation = true;
    world.Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_NE(world.engine.Find("drive"), nullptr);
}

TEST(EngineTime, GameDeltaFollowsScaleAndOneFrameIsCapped) {
    TestWorld world;
    // Real time ignores the scale: a 1/60 second frame moves realTime by 1/60 but deltaTime by
    // only 0.0001 / 60. The long frame below gives 1/3 second of game time, while realTime takes
    // the full 5 seconds.
    world.engine.Time().timeScale = 0.0001;
    world.engine.RunFrame(1.0 / 60.0);
    EXPECT_NEAR(world.engine.Time().deltaTime, 0.0001 / 60.0, 1e-12);
    EXPECT_NEAR(world.engine.Time().realTime, 1.0 / 60.0, 1e-12);
    world.engine.Time().timeScale = 1;
    world.engine.RunFrame(5.0);
    EXPECT_NEAR(world.engine.Time().deltaTime, 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(world.engine.Time().realTime, 5.0 + 1.0 / 60.0, 1e-9);
}

TEST(EnginePhysics, TriggerAndContactReachBothObjectsInThePhysicsStep) {
    std::vector<std::string> journal;
    TestWorld world;
    HeadlessPhysics physics;
    world.engine.SetPhysics(&physics);
    Recorder& car = AddRecorder(world.engine, journal, "car");
    Recorder& gift = AddRecorder(world.engine, journal, "gift");
    car.Owner().AddComponent<Collider>();
    gift.Owner().AddComponent<Collider>().isTrigger = true;
    // One frame gets Start out of the way, so the cleared journal holds only what the physics
    // events and the next updates add.
    world.Frames(1);
    journal.clear();
    physics.QueueTriggerEnter(car.Owner(), gift.Owner());
    // The Recorder writes the length of the vector: {3, 0, 4} gives 5. Both events are delivered
    // before the frame's Updates; the trigger is told to the gift first, the contact to the car
    // first.
    physics.QueueContact(car.Owner(), gift.Owner(), {3, 0, 4});
    world.Frames(1);
    std::vector<std::string> want = {"gift:Trigger car",   "car:Trigger gift", "car:Contact gift 5",
                                     "gift:Contact car 5", "car:Update",       "gift:Update",
                                     "car:LateUpdate",     "gift:LateUpdate"};
    EXPECT_EQ(journal, want);
}

TEST(EngineFind, ByNameTagAndTypeSkipInactiveUnlessAsked) {
    TestWorld world;
    SceneObject& a = world.engine.CreateObject("Gift");
    a.SetTag("GiftPack");
    a.SetActive(false);
    SceneObject& b = world.engine.CreateObject("Gift");
    b.SetTag("GiftPack");
    b.AddComponent<Text>();
    EXPECT_EQ(world.engine.Find("Gift"), &b);
    EXPECT_EQ(world.engine.FindWithTag("GiftPack"), &b);
    a.AddComponent<Text>();
    EXPECT_EQ(&world.engine.FindObjectOfType<Text>()->Owner(), &b);
    // Order follows the objects, not the components: the first Gift wins though its Text was added
    // after the other's.
    EXPECT_EQ(&world.engine.FindObjectOfType<Text>(true)->Owner(), &a);
    EXPECT_EQ(b.FindChild("none"), nullptr);
}

TEST(EngineFind, TheMainCameraIsTheFirstActiveTaggedOneAndFollowsSwitchesAndDestroys) {
    TestWorld world;
    auto camera = [&](const char* name, const char* tag) -> Camera& {
        SceneObject& o = world.engine.CreateObject(name);
        o.SetTag(tag);
        return o.AddComponent<Camera>();
    };
    Camera& side = camera("SideCamera", "Untagged");
    Camera& closeUp = camera("CloseUp", "MainCamera");
    Camera& orbit = camera("Orbit", "MainCamera");
    EXPECT_EQ(world.engine.MainCamera(), &closeUp);
    closeUp.Owner().SetActive(false);
    EXPECT_EQ(world.engine.MainCamera(), &orbit);
    // This camera was created first, so it takes over as soon as it is tagged; the order of
    // tagging does not count.
    side.Owner().SetTag("MainCamera");
    EXPECT_EQ(world.engine.MainCamera(), &side);
    // The close-up is still tagged but inactive, so with the other two gone no main camera is
    // left.
    world.engine.DestroyImmediate(side.Owner());
    world.engine.DestroyImmediate(orbit.Owner());
    EXPECT_EQ(world.engine.MainCamera(), nullptr);
}

TEST(EngineComponents, ImageFillIsClampedAndButtonsHonourInteractable) {
    TestWorld world;
    SceneObject& o = world.engine.CreateObject("ui");
    auto& image = o.AddComponent<Image>();
    image.SetFill(1.7f);
    EXPECT_EQ(image.Fill(), 1.0f);
    image.SetFill(-0.2f);
    EXPECT_EQ(image.Fill(), 0.0f);

    int clicks = 0;
    auto& button = o.AddComponent<Button>();
    button.onClick.push_back([&] { ++clicks; });
    EXPECT_TRUE(button.Click());
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    o.SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST(EngineComponents, AudioSourcePlaysWhenItsObjectBecomesActive) {
    TestWorld world;
    SceneObject& o = world.engine.CreateObject("click");
    o.SetActive(false);
    auto& audio = o.AddComponent<AudioSource>();
    EXPECT_EQ(audio.PlayCount(), 0u);
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(audio.PlayCount(), 2u);
}

TEST(EngineTransform, ChildrenFollowTheirParent) {
    TestWorld world;
    SceneObject& car = world.engine.CreateObject("car");
    SceneObject& seat = world.engine.CreateObject("seat", &car);
    seat.localPosition = {0, 1, 0};
    car.localPosition = {10, 0, 0};
    // A quarter turn about up carries the seat's local +z to world +x, so its x is 10 + 1 = 11.
    car.localRotation = Quat::AngleAxis(90, Vec3::Up());
    seat.localPosition = {0, 0, 1};
    Vec3 p = seat.Position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Takes a world position, so the parent's turn and offset have to be undone to get the local
    // one.
    seat.SetPosition({0, 0, 0});
    EXPECT_NEAR(seat.Position().x, 0, 1e-5);
    EXPECT_NEAR(seat.Position().z, 0, 1e-5);
}

}  // namespace
}  // namespace kerbside::testing

namespace kerbside::testing {
namespace {

TEST(EngineRandom, ASeedRepeatsTheSameNumbersWithinTheirRanges) {
    // Both generators must be asked for the same draws in the same order, since each draw moves
    // the state on. Float ranges may return their upper end; integer ranges leave it out, except
    // that an empty range gives its start.
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        float f = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 3.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        int n = a.Range(0, 4);
        EXPECT_EQ(n, b.Range(0, 4));
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 4);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

std::string Repeat(std::string_view piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

struct LogLineCase {
    const char* name;
    std::string line;
    std::string kept;
};

struct EngineLog : ::testing::TestWithParam<LogLineCase> {};

// The limit counts bytes of the line itself; the note about the cut is added on top, so a kept
// line can be longer than 4096 bytes.
TEST_P(EngineLog, ALineOver4KiBKeepsItsBeginningAndSaysItWasCut) {
    const LogLineCase& c = GetParam();
    Log log;
    log.Write(c.line);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.kept});
}

const std::string kShortLine = "scene 7 is not in the build";
const std::string kFullLine(4096, 'x');

// 1 << 20 is 1048576 bytes, so 1044480 are cut after 4096. The last case is 1 + 3000 * 2 = 6001
// bytes; one more whole character would end at 4097, so 1 + 2047 * 2 = 4095 are kept and 1906 are
// cut.
INSTANTIATE_TEST_SUITE_P(
    Lines, EngineLog,
    ::testing::Values(LogLineCase{"Empty", "", ""}, LogLineCase{"Short", kShortLine, kShortLine},
                      LogLineCase{"At4KiB", kFullLine, kFullLine},
                      LogLineCase{"OneByteOver", kFullLine + "y", kFullLine + " ... (cut, 1 byte)"},
                      LogLineCase{"Runaway", std::string(1 << 20, 'x'),
                                  kFullLine + " ... (cut, 1044480 bytes)"},
                      // The limit falls inside a two-byte character: it goes whole.
                      LogLineCase{"NotInsideACharacter", "x" + Repeat("\u00e9", 3000),
                                  "x" + Repeat("\u00e9", 2047) + " ... (cut, 1906 bytes)"}),
    [](const auto& c) { return std::string(c.param.name); });
// The sequence is part of what a seed means: the city is laid out from it. A change here moves
// every building, so it must be on purpose.
TEST(EngineRandom, AKnownSeedStartsWithTheSameNumbersEverywhere) {
    Random zero(0);  // SplitMix64's published first outputs
    EXPECT_EQ(zero.NextBits(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(zero.NextBits(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(zero.NextBits(), 0x06C45D188009454Full);

    Random r(42);
    // Hexadecimal floats state the exact value, so a build that rounds differently fails here.
    EXPECT_EQ(r.Range(-2.0f, 3.0f), 0x1.b533fep+0f);
    EXPECT_EQ(r.Range(-2.0f, 3.0f), -0x1.335090p+0f);
    EXPECT_EQ(r.Range(0, 6), 1);
    EXPECT_EQ(r.Range(-10, 10), -4);
    EXPECT_EQ(r.Range(0, 6), 0);

    r.Seed(0);
    EXPECT_EQ(r.NextBits(), 0xE220A8397B1DCDAFull);
}

TEST(EngineRandom, FloatRangesReachBothEndsAndNoFurther) {
    // The lowest, highest and middle raw bits are passed in directly, because random draws would
    // almost never hit the very ends.
    const uint64_t lowest = 0, highest = ~uint64_t(0), middle = uint64_t(1) << 63;
    struct Ends {
        float min, max;
    };
    for (Ends e : {Ends{-2, 3}, Ends{3, -2}, Ends{0, 1}, Ends{7, 7}, Ends{-1e30f, 1e30f},
                   Ends{0.1f, 0.1000001f}, Ends{1e-30f, 2e-30f}}) {
        SCOPED_TRACE(::testing::Message() << e.min << " .. " << e.max);
        float lo = std::min(e.min, e.max), hi = std::max(e.min, e.max);
        EXPECT_EQ(Random::MapToRange(lowest, e.min, e.max), lo);
        EXPECT_EQ(Random::MapToRange(highest, e.min, e.max), hi);
        float mid = Random::MapToRange(middle, e.min, e.max);
        EXPECT_GE(mid, lo);
        EXPECT_LE(mid, hi);
        // The tolerance grows with the width of the range and the size of its upper end. For -2 to
        // 3 the midpoint is 0.5, give or take 2.5 * 1e-6 + 3 * 1e-7 = 0.0000028.
        EXPECT_NEAR(mid, lo / 2 + hi / 2, (hi / 2 - lo / 2) * 1e-6f + std::abs(hi) * 1e-7f);
    }
    // Value() never gives 1, however high the bits.
    Random r(7);
    for (int i = 0; i < 10000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

TEST(EngineRandom, IntRangesGiveEveryValueAlikeAndStayInside) {
    Random r(3);
    int counts[3] = {};
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) ++counts[r.Range(0, 3)];
    // Each value is expected 10000 times, give or take 500. The fixed seed gives the same counts
    // on every run, so the result does not vary by chance.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 3, kDraws / 3 / 20);

    for (int i = 0; i < 1000; ++i) {
        int n = r.Range(-3, -1);
        ASSERT_TRUE(n == -3 || n == -2) << n;
    }
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, more than a 32-bit int can hold, so the width of this range cannot
        // be worked out in int.
        int n = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(n, INT_MAX);
        (n < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
    // A reversed integer range gives its first argument; it does not swap the ends as MapToRange
    // does.
    EXPECT_EQ(r.Range(5, 3), 5);
}

}  // namespace
}  // namespace kerbside::testing
