#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/render_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "world/c_signal_controller.h"

namespace kerbside::testing {
namespace {

using Signals = CSignalController;

// Frames of the headless driver in one real second.
constexpr int kSecond = 60;
// The game's tiny scales go on here: the lights count real time.
constexpr double kPausedScale = 0.00001;

// One junction's lamps, red, yellow and green for each group in the order Z-, Z+, X+, X-.
struct Junction {
    std::array<std::shared_ptr<Material>, 12> lamps;
    Signals* controller = nullptr;
};

Junction Build(Engine& e) {
    Junction j;
    for (size_t i = 0; i < j.lamps.size(); ++i)
        j.lamps[i] = std::make_shared<Material>("Lamp" + std::to_string(i), Color{0.2f, 0.2f, 0.2f, 1});
    j.controller = &e.CreateObject("Junction").AddComponent<Signals>();
    Signals& c = *j.controller;
    Ref<Material>* slots[] = {&c.ZNegRm,  &c.ZNegYm,  &c.ZNegGm,  &c.ZPlusRm, &c.ZPlusYm, &c.ZPlusGm,
                              &c.XPlusRm, &c.XPlusYm, &c.XPlusGm, &c.XNegRm,  &c.XNegYm,  &c.XNegGm};
    for (size_t i = 0; i < j.lamps.size(); ++i) *slots[i] = j.lamps[i].get();
    return j;
}

// Each group as a letter, Z- Z+ X+ X-: R, Y or G when exactly its lamp is lit in its colour, the
// other two are grey and the group's text agrees; '?' for any other picture.
std::string Aspects(const Junction& j) {
    const Signals& c = *j.controller;
    const std::string* texts[] = {&c.ZNegSignalState, &c.ZPlusSignalState, &c.XPlusSignalState,
                                  &c.XNegSignalState};
    const Color lit[] = {Signals::kRed, Signals::kYellow, Signals::kGreen};
    const char* names[] = {"Red", "Yellow", "Green"};
    std::string out;
    for (size_t g = 0; g < 4; ++g) {
        char letter = '?';
        for (size_t k = 0; k < 3; ++k) {
            bool alone = true;
            for (size_t other = 0; other < 3; ++other) {
                Color want = other == k ? lit[other] : Signals::kGrey;
                alone = alone && j.lamps[3 * g + other]->mainColor == want;
            }
            if (alone && *texts[g] == names[k]) letter = "RYG"[k];
        }
        out += letter;
    }
    return out;
}

struct CycleCase {
    const char* name;
    bool zNeg, zPlus, xNeg, xPlus;  // the controller's four flags, as the scene sets them
    std::vector<int> phases;        // groups given green, in order (Z-, Z+, X+, X- = 0..3)
    int zNegCount = 10;
};
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

// What each real second of two cycles shows: per phase a second of yellow, then green for the
// count minus one seconds; the others red. No phase: red throughout.
std::vector<std::string> ExpectedSeconds(const CycleCase& c, int seconds) {
    std::vector<std::string> out;
    while (int(out.size()) < seconds) {
        if (c.phases.empty()) out.push_back("RRRR");
        for (int group : c.phases) {
            std::string show = "RRRR";
            show[size_t(group)] = 'Y';
            out.push_back(show);
            show[size_t(group)] = 'G';
            int count = group == 0 ? c.zNegCount : 10;
            for (int s = 1; s < count; ++s) out.push_back(show);
        }
    }
    out.resize(size_t(seconds));
    return out;
}

class SignalCycleTest : public ::testing::TestWithParam<CycleCase> {
protected:
    void SetUp() override { RegisterGameTypes(); }
    void TearDown() override { TypeRegistry::ResetStatics(); }
    PrefsStore store;
};

TEST_P(SignalCycleTest, FollowsThePhasesInRealSecondsAtATinyTimeScale) {
    const CycleCase& c = GetParam();
    Junction j;
    HeadlessGame game(store, {{"Junction", [&](Engine& e) {
                                   j = Build(e);
                                   j.controller->IsZNegSide = c.zNeg;
                                   j.controller->IsZPlusSide = c.zPlus;
                                   j.controller->IsXNegSide = c.xNeg;
                                   j.controller->IsXPlusSide = c.xPlus;
                               }}});
    Signals::ZNegGreenTime = c.zNegCount;
    game.GetEngine().Time().timeScale = kPausedScale;

    // Start-up and the first phase's yellow come in the same frame.
    game.RunFrames(1);
    const std::vector<std::string> want = ExpectedSeconds(c, 90);
    EXPECT_EQ(Aspects(j), want[0]);

    // Frame by frame, sampled in the middle of each real second.
    std::vector<std::string> frames{Aspects(j)};
    for (int f = 1; f < 90 * kSecond; ++f) {
        game.RunFrames(1);
        frames.push_back(Aspects(j));
    }
    std::vector<std::string> seconds;
    for (size_t s = 0; s < want.size(); ++s) seconds.push_back(frames[s * kSecond + kSecond / 2]);
    EXPECT_EQ(seconds, want);

    // No frame shows yellow after green: a green goes straight to red (or to its own yellow again
    // when it is the only phase).
    for (size_t f = 1; f < frames.size(); ++f)
        for (size_t g = 0; g < 4; ++g) {
            char was = frames[f - 1][g], now = frames[f][g];
            ASSERT_NE(now, '?') << "frame " << f;
            if (was == 'G' && now == 'Y') {
                EXPECT_EQ(c.phases.size(), 1u) << "frame " << f << " group " << g;
            }
        }
    // One run of the cycle, however long it has gone.
    EXPECT_EQ(game.GetEngine().Sequences().LiveCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SignalCycleTest,
    ::testing::Values(CycleCase{"AllPhases", true, true, true, true, {0, 1, 2, 3}},
                      CycleCase{"ZNegOff", false, true, true, true, {1, 2, 3}},
                      // The X flags are crossed: IsXNegSide holds the X+ phase, IsXPlusSide the X- one.
                      CycleCase{"XPlusPhaseOffByIsXNegSide", true, true, false, true, {0, 1, 3}},
                      CycleCase{"XNegPhaseOffByIsXPlusSide", true, true, true, false, {0, 1, 2}},
                      CycleCase{"OnlyZPlus", false, true, false, false, {1}},
                      CycleCase{"AllOffStaysRedAndGoesOn", false, false, false, false, {}},
                      CycleCase{"ShortZNegGreenCount", true, true, true, true, {0, 1, 2, 3}, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SignalController, GreenCountsAreSharedByEveryJunctionAndStartAtTen) {
    RegisterGameTypes();
    Signals::XNegGreenTime = 2;
    TypeRegistry::ResetStatics();
    EXPECT_EQ(Signals::XNegGreenTime, 10);

    PrefsStore store;
    Junction a, b;
    HeadlessGame game(store, {{"Two", [&](Engine& e) {
                                   a = Build(e);
                                   b = Build(e);
                                   b.controller->IsZNegSide = false;
                               }}});
    Signals::ZPlusGreenTime = 4;
    game.RunFrames(1);
    EXPECT_EQ(Aspects(a), "YRRR");
    EXPECT_EQ(Aspects(b), "RYRR");
    // B's Z+ green is 3 s on the shared count; A's Z- green is 9 s.
    game.RunFrames(4 * kSecond + kSecond / 2);
    EXPECT_EQ(Aspects(a), "GRRR");
    EXPECT_EQ(Aspects(b), "RRYR");
    TypeRegistry::ResetStatics();
}

TEST(SignalController, ItsOperationsOfTwelveAndFourArgumentsAreReachedThroughAList) {
    RegisterGameTypes();
    PrefsStore store;
    Junction j;
    HeadlessGame game(store, {{"Junction", [&](Engine& e) { j = Build(e); }}});
    const TypeInfo& type = Signals::StaticType();
    const OperationInfo* colours = type.FindOperation("ControlSignalColor");
    const OperationInfo* states = type.FindOperation("ControlSignalState");
    ASSERT_TRUE(colours && states);

    // As a script writes them: one word of blank-separated values, in the group order Z-, Z+, X+, X-.
    EXPECT_FALSE(colours
                     ->invoke(j.controller, Value("7F7F7FFF 7F7F7FFF 00FF00FF FF0000FF 7F7F7FFF 7F7F7FFF "
                                                  "FF0000FF 7F7F7FFF 7F7F7FFF FF0000FF 7F7F7FFF 7F7F7FFF"))
                     .IsMissing());
    EXPECT_EQ(j.lamps[2]->mainColor.ToHex(), "00FF00FF");
    EXPECT_EQ(j.lamps[6]->mainColor.ToHex(), "FF0000FF");
    EXPECT_FALSE(states
                     ->invoke(j.controller,
                              Value(ValueList{Value("Green"), Value("Red"), Value("Red"), Value("Yellow")}))
                     .IsMissing());
    EXPECT_EQ(j.controller->ZNegSignalState, "Green");
    EXPECT_EQ(j.controller->XPlusSignalState, "Red");
    EXPECT_EQ(j.controller->XNegSignalState, "Yellow");

    // Short lists are refused and change nothing.
    EXPECT_TRUE(states->invoke(j.controller, Value("Red Red Red")).IsMissing());
    EXPECT_TRUE(colours->invoke(j.controller, Value("FF0000FF")).IsMissing());
    EXPECT_EQ(j.controller->ZNegSignalState, "Green");
}

TEST(SignalController, MissingLampsAreSkipped) {
    RegisterGameTypes();
    PrefsStore store;
    Signals* controller = nullptr;
    HeadlessGame game(
        store,
        {{"Bare", [&](Engine& e) { controller = &e.CreateObject("Junction").AddComponent<Signals>(); }}});
    game.RunFrames(kSecond + 2);
    EXPECT_EQ(controller->ZNegSignalState, "Green");
    EXPECT_EQ(controller->ZPlusSignalState, "Red");
}

}  // namespace
}  // namespace kerbside::testing
