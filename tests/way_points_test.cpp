#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "world/way_points.h"

namespace kerbside::testing {
namespace {

constexpr int kSecond = 60;
// The default speed's step in one frame of 1/60 s.
constexpr float kStep = 4.0f / 60.0f;

const Vec3 kA{4, 0, 0}, kB{4, 0, 8}, kC{0, 0, 8};

float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

// A walker at the origin on a route through the given points.
class WayPointsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameTypes(); }
    void TearDown() override { TypeRegistry::ResetStatics(); }

    void Start(std::vector<Vec3> route, int32_t startIndex = 0) {
        game_.emplace(store_, std::vector<SceneDefinition>{{"Route", [this, route, startIndex](Engine& e) {
                                                                walker = &e.CreateObject("Walker");
                                                                auto& w = walker->AddComponent<WayPoints>();
                                                                for (size_t i = 0; i < route.size(); ++i) {
                                                                    SceneObject& p = e.CreateObject(
                                                                        "Point" + std::to_string(i));
                                                                    p.localPosition = route[i];
                                                                    w.wayPointList.push_back(&p);
                                                                }
                                                                w.currentWayPoint = startIndex;
                                                                walkerBehaviour = &w;
                                                            }}});
    }
    void Frames(int n) { game_->RunFrames(n); }
    Engine& GetEngine() { return game_->GetEngine(); }

    SceneObject* walker = nullptr;
    WayPoints* walkerBehaviour = nullptr;

private:
    PrefsStore store_;
    std::optional<HeadlessGame> game_;
};

TEST_F(WayPointsTest, WalksAThreePointRouteInOrderAndLoopsStraightBackToTheFirst) {
    Start({kA, kB, kC});
    const std::vector<Vec3> points{kA, kB, kC};
    std::vector<char> visits;
    std::vector<int> arrivals;
    Vec3 last = walker->Position();
    for (int f = 1; f <= 12 * kSecond; ++f) {
        Frames(1);
        const Vec3 now = walker->Position();
        ASSERT_LE(Distance(now, last), kStep + 1e-4f) << "frame " << f;
        for (size_t i = 0; i < points.size(); ++i)
            if (Distance(now, points[i]) < 1e-5f && (visits.empty() || visits.back() != "ABC"[i])) {
                visits.push_back("ABC"[i]);
                arrivals.push_back(f);
            }
        // Between B and C it faces -x, along the pavement.
        if (!visits.empty() && visits.back() == 'B' && Distance(now, kB) > 0.1f) {
            EXPECT_NEAR(walker->Forward().x, -1, 1e-4f) << "frame " << f;
            EXPECT_NEAR(walker->Forward().y, 0, 1e-4f) << "frame " << f;
        }
        last = now;
    }
    ASSERT_GE(visits.size(), 7u);
    EXPECT_EQ(std::string(visits.begin(), visits.begin() + 7), "ABCABCA");
    // 4 units to A takes a second; a lap is 8 + 4 + sqrt(80) units at 4 units a second. A frame
    // or two of standing where the route turns over is allowed for.
    EXPECT_NEAR(arrivals[0], kSecond, 1);
    const double lap = (8 + 4 + std::sqrt(80.0)) / 4 * kSecond;
    EXPECT_NEAR(arrivals[3] - arrivals[0], lap, 3);
    EXPECT_NEAR(arrivals[6] - arrivals[3], lap, 3);
}

TEST_F(WayPointsTest, AWaypointAboveTiltsTheWalkerUpAsItGoes) {
    Start({{0, 3, 4}});
    Frames(10);
    const Vec3 forward = walker->Forward();
    EXPECT_NEAR(forward.y, 0.6f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.8f, 1e-3f);
    // At the waypoint it keeps the facing it came with.
    Frames(2 * kSecond);
    EXPECT_LT(Distance(walker->Position(), {0, 3, 4}), 1e-5f);
    EXPECT_NEAR(walker->Forward().y, 0.6f, 1e-3f);
}

TEST_F(WayPointsTest, WalksOnGameTimeSoATinyTimeScaleAllButStopsIt) {
    Start({kA, kB, kC});
    Frames(10);
    Vec3 before = walker->Position();
    GetEngine().Time().timeScale = 0.0001;
    // Five real seconds are half a game millisecond: two thousandths of a unit.
    Frames(5 * kSecond);
    EXPECT_NEAR(Distance(walker->Position(), before), 4 * 5 * 0.0001f, 1e-5f);
    GetEngine().Time().timeScale = 1;
    before = walker->Position();
    Frames(1);
    EXPECT_NEAR(Distance(walker->Position(), before), kStep, 1e-4f);
}

struct StartCase {
    const char* name;
    int points;        // of A, B, C
    int32_t start;     // currentWayPoint as the scene sets it
    int32_t afterOne;  // currentWayPoint after the first frame
    int walking;       // frames of the first 30 in which it walks towards A
    bool endsAtA;      // after ten seconds, standing on A for good
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class WayPointsStartTest : public WayPointsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(WayPointsStartTest, TheRouteAndStartIndexDecideWhetherAndWhenItWalks) {
    const StartCase& c = GetParam();
    const std::vector<Vec3> all{kA, kB, kC};
    Start(std::vector<Vec3>(all.begin(), all.begin() + c.points), c.start);
    Frames(1);
    EXPECT_EQ(walkerBehaviour->currentWayPoint, c.afterOne);
    Frames(29);
    const Vec3 expected = kA * (float(c.walking) * kStep / 4.0f);
    EXPECT_LT(Distance(walker->Position(), expected), 1e-4f);
    Frames(10 * kSecond);
    if (c.endsAtA) {
        EXPECT_LT(Distance(walker->Position(), kA), 1e-5f);
    } else if (c.walking == 0) {
        EXPECT_EQ(walker->Position(), Vec3{});
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, WayPointsStartTest,
                         ::testing::Values(StartCase{"EmptyRoute", 0, 0, 0, 0, false},
                                           StartCase{"OnePointReachedAndKept", 1, 0, 0, 30, true},
                                           StartCase{"StartAtLengthWrapsThenWalks", 3, 3, 0, 29, false},
                                           StartCase{"StartBeyondStandsForGood", 3, 5, 5, 0, false},
                                           StartCase{"NegativeStartStandsForGood", 3, -1, -1, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kerbside::testing
