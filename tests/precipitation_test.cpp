/*
 * Checks the engine's list of active Precipitation and the particle counts that
 * PrecipitationBudget::For works out from an engine. The registry tests change the object
 * hierarchy and compare the listed names after a change; the comparison goes by position, so order
 * and duplicates count. The budget tests build a set of showers in a fresh world and compare the
 * rain and snow totals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/desktop/render/precipitation_budget.h"
#include "platform/engine/render_components.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

using Kind = Precipitation::Kind;

// Density and the enabled flag keep the component's defaults; callers change them through the
// returned reference.
Precipitation& AddWeather(Engine& engine, const std::string& name, Kind kind, SceneObject* parent = nullptr) {
    auto& p = engine.CreateObject(name, parent).AddComponent<Precipitation>();
    p.kind = kind;
    return p;
}

// Owner names in the engine's own order, with duplicates kept, so an object listed twice fails a
// comparison.
std::vector<std::string> Listed(const Engine& engine) {
    std::vector<std::string> names;
    for (const Precipitation* p : engine.ActivePrecipitation()) names.push_back(p->Owner().Name());
    return names;
}

using Names = std::vector<std::string>;

TEST(PrecipitationRegistry, ListsWhatIsActiveInTheHierarchyAsObjectsComeAndGo) {
    TestWorld world({{"Weather",
                      [](Engine& e) {
                          // Of the three, Rain alone starts out listed: Snow is switched off
                          // itself, and Spare is on but sits under an inactive shelf.
                          SceneObject& sky = e.CreateObject("Sky");
                          AddWeather(e, "Rain", Kind::Rain, &sky);
                          AddWeather(e, "Snow", Kind::Snow, &sky).Owner().SetActive(false);
                          SceneObject& shelf = e.CreateObject("Shelf");
                          shelf.SetActive(false);
                          AddWeather(e, "Spare", Kind::Rain, &shelf);
                      }},
                     {"Clear", [](Engine&) {}}});
    Engine& e = world.engine;
    world.Frames(1);
    SceneObject& sky = *e.Find("Sky");
    SceneObject& snow = *sky.FindChild("Snow");
    EXPECT_EQ(Listed(e), (Names{"Rain"}));

    snow.SetActive(true);
    EXPECT_EQ(Listed(e), (Names{"Rain", "Snow"}));
    sky.SetActive(false);
    EXPECT_EQ(Listed(e), Names{});
    sky.SetActive(true);
    EXPECT_EQ(Listed(e), (Names{"Rain", "Snow"}));  // each once

    // Moved under an inactive parent, and back out.
    SceneObject* shelf = e.FindObject([](SceneObject& o) { return o.Name() == "Shelf"; }, true);
    // Snow itself is still switched on here; the inactive parent is enough to take it off the
    // list.
    snow.SetParent(shelf);
    EXPECT_EQ(Listed(e), (Names{"Rain"}));
    shelf->SetActive(true);
    EXPECT_EQ(Listed(e), (Names{"Rain", "Spare", "Snow"}));

    e.Destroy(*sky.FindChild("Rain"));
    world.Frames(1);
    EXPECT_EQ(Listed(e), (Names{"Spare", "Snow"}));

    // Nothing of a replaced scene's weather is left to be drawn.
    e.LoadScene(1);
    // Scene 1 is "Clear", which creates nothing; the list is checked once a frame has run after
    // the load call.
    world.Frames(1);
    EXPECT_EQ(Listed(e), Names{});
}

// Switches its object off again as soon as it comes on.
class Shy : public Behaviour {
    KERBSIDE_TYPE(Shy)
protected:
    // Runs while the object is being switched on, so this call is nested inside the outer
    // SetActive(true).
    void OnEnable() override { Owner().SetActive(false); }
};
KERBSIDE_REFLECT(Shy, Behaviour) {}

TEST(PrecipitationRegistry, AnObjectSwitchedOffAsItComesOnIsNotListedNorLeftBehindWhenDestroyed) {
    TestWorld world;
    Engine& e = world.engine;
    SceneObject& cloud = e.CreateObject("Cloud");
    cloud.SetActive(false);
    // Shy goes on ahead of the Precipitation, so the object can already be off again when the
    // engine gets to the weather component.
    cloud.AddComponent<Shy>();
    cloud.AddComponent<Precipitation>();
    cloud.SetActive(true);
    ASSERT_FALSE(cloud.ActiveInHierarchy());
    EXPECT_EQ(Listed(e), Names{});
    // Destroyed while off: the renderer's next look at the weather must not find it.
    e.Destroy(cloud);
    world.Frames(1);
    EXPECT_EQ(PrecipitationBudget::For(e, 1800).rain, 0);
}

// One Precipitation to create: enabled switches the component, active its object.
struct Shower {
    Kind kind;
    float density;
    bool enabled = true;
    bool active = true;
};

struct BudgetCase {
    const char* name;
    std::vector<Shower> showers;
    // Expected particles of each kind, out of 1800 per kind.
    int rain, snow;
};

struct PrecipitationBudgetCount : ::testing::TestWithParam<BudgetCase> {};

TEST_P(PrecipitationBudgetCount, DensityIsAShareOfEachKindsParticles) {
    const BudgetCase& c = GetParam();
    TestWorld world;
    for (const Shower& s : c.showers) {
        Precipitation& p = AddWeather(world.engine, "Weather", s.kind);
        p.density = s.density;
        p.enabled = s.enabled;
        p.Owner().SetActive(s.active);
    }
    // The 1800 is a full count for each kind separately: rain at 1 with snow at 0.5 gives 1800 and
    // 900, not two parts of one 1800.
    PrecipitationBudget budget = PrecipitationBudget::For(world.engine, 1800);
    EXPECT_EQ(budget.rain, c.rain);
    EXPECT_EQ(budget.snow, c.snow);
}

// Densities of one kind add up and stop at 1: 0.25 + 0.25 gives 900, while 0.7 + 0.6 + 5 still
// gives 1800. A negative or NaN density counts as nothing, so snow of 0.5 beside -1 and NaN stays
// at 900.
INSTANTIATE_TEST_SUITE_P(
    Weather, PrecipitationBudgetCount,
    ::testing::Values(
        BudgetCase{"Clear", {}, 0, 0}, BudgetCase{"FullRain", {{Kind::Rain, 1}}, 1800, 0},
        BudgetCase{"LightSnow", {{Kind::Snow, 0.25f}}, 0, 450},
        BudgetCase{"RainAndSnowTogether", {{Kind::Rain, 1}, {Kind::Snow, 0.5f}}, 1800, 900},
        BudgetCase{"ShowersOfAKindAdd", {{Kind::Rain, 0.25f}, {Kind::Rain, 0.25f}}, 900, 0},
        BudgetCase{
            "NoMoreThanAllParticles", {{Kind::Rain, 0.7f}, {Kind::Rain, 0.6f}, {Kind::Rain, 5}}, 1800, 0},
        BudgetCase{"DisabledFallsNot", {{Kind::Rain, 1, false}, {Kind::Snow, 1, false}}, 0, 0},
        BudgetCase{"InactiveFallsNot", {{Kind::Snow, 1, true, false}, {Kind::Rain, 0.5f}}, 900, 0},
        BudgetCase{"BadDensityTakesNothingAway",
                   {{Kind::Snow, 0.5f}, {Kind::Snow, -1}, {Kind::Snow, std::nanf("")}, {Kind::Rain, -1}},
                   0,
                   900}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace

}  // namespace kerbside::testing
