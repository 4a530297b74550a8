#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/render_components.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "world/flicker_light.h"

namespace kerbside::testing {
namespace {

constexpr int kSecond = 60;
constexpr float kDt = 1.0f / 60.0f;

// The eased share of a fraction t, as the light takes it each frame.
float Eased(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A fire: a point light of its own intensity, range and colour, with a FlickerLight beside it.
class FlickerLightTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameTypes(); }
    void TearDown() override { TypeRegistry::ResetStatics(); }

    void Start(uint64_t seed = 1, float intensity = 5, float range = 20) {
        game_.emplace(store_,
                      std::vector<SceneDefinition>{{"Fire",
                                                    [=, this](Engine& e) {
                                                        SceneObject& fire = e.CreateObject("Fire");
                                                        light = &fire.AddComponent<Light>();
                                                        light->intensity = intensity;
                                                        light->range = range;
                                                        light->color = {0, 0, 1, 1};
                                                        flicker = &fire.AddComponent<FlickerLight>();
                                                        if (setUp) setUp(*flicker);
                                                    }}},
                      seed);
    }
    void Frames(int n) { game_->RunFrames(n); }
    Engine& GetEngine() { return game_->GetEngine(); }
    // Its own fields that scripts see, private ones too.
    Value Field(const char* name) { return FlickerLight::StaticType().FindField(name)->get(flicker); }
    float Number(const char* name) { return float(Field(name).Number()); }

    std::function<void(FlickerLight&)> setUp;
    Light* light = nullptr;
    FlickerLight* flicker = nullptr;

private:
    PrefsStore store_;
    std::optional<HeadlessGame> game_;
};

TEST_F(FlickerLightTest, TheFirstFrameStartsFromTheLightsOwnValuesAndWhite) {
    Start();
    Frames(1);
    // One frame's share of the way from the light's own values (outside the bands) to the first draw.
    const float drawnIntens = Number("randomIntens"), drawnRange = Number("randomRange");
    EXPECT_GE(drawnIntens, 0.8f);
    EXPECT_LE(drawnIntens, 3.5f);
    EXPECT_NEAR(light->intensity, 5 + (drawnIntens - 5) * Eased(kDt * 9), 1e-4f);
    EXPECT_NEAR(light->range, 20 + (drawnRange - 20) * Eased(kDt * 12), 1e-4f);
    // White, not the light's own blue, is where the colour starts.
    const Color target = *Field("refCol").As<Color>();
    EXPECT_NEAR(light->color.r, 1, 1e-5f);
    EXPECT_NEAR(light->color.g, 1 + (target.g - 1) * kDt * 1.5f, 1e-4f);
    EXPECT_NEAR(light->color.b, 1 + (target.b - 1) * kDt * 1.5f, 1e-4f);
    EXPECT_FALSE(flicker->loopEnd);
}

TEST_F(FlickerLightTest, AfterAWhileItFlickersWithinTheBandsAndDrawsAnewEachFrame) {
    Start(/*seed=*/42);
    // The first timer's draws at 0, 0.1 and 0.2 s, then loopEnd.
    Frames(kSecond / 5 - 2);
    EXPECT_FALSE(flicker->loopEnd);
    // A tenth held in a float is a hair over a tenth: each wait may end a frame late.
    Frames(6);
    EXPECT_TRUE(flicker->loopEnd);
    // The colour leaves white at 2.5 % a frame: after six seconds it is within the blend's band.
    Frames(6 * kSecond);
    float lowIntens = 99, highIntens = 0, lowRange = 99, highRange = 0;
    float lastTarget = -1;
    int sameTarget = 0;
    for (int f = 0; f < 10 * kSecond; ++f) {
        Frames(1);
        ASSERT_GE(light->intensity, 0.8f) << f;
        ASSERT_LE(light->intensity, 3.5f) << f;
        ASSERT_GE(light->range, 2.8f) << f;
        ASSERT_LE(light->range, 13.5f) << f;
        // Between yellow and red: full red, no blue, green between the two.
        ASSERT_NEAR(light->color.r, 1, 1e-5f);
        ASSERT_LE(light->color.b, 0.0157f);
        lowIntens = std::min(lowIntens, light->intensity),
        highIntens = std::max(highIntens, light->intensity);
        lowRange = std::min(lowRange, light->range), highRange = std::max(highRange, light->range);
        if (Number("randomIntens") == lastTarget) ++sameTarget;
        lastTarget = Number("randomIntens");
    }
    EXPECT_EQ(sameTarget, 0);
    EXPECT_GT(highIntens - lowIntens, 0.5f);
    EXPECT_GT(highRange - lowRange, 2.0f);
}

TEST_F(FlickerLightTest, PinnedTargetsAreApproachedByAFixedSharePerFrame) {
    const Color green{0, 1, 0, 1};
    setUp = [&](FlickerLight& f) {
        f.minIntens = f.maxIntens = 2;
        f.minRange = f.maxRange = 5;
        f.col_Blend1 = f.col_Blend2 = green;
    };
    Start(1, /*intensity=*/1, /*range=*/10);
    Frames(1);
    for (int f = 0; f < 30; ++f) {
        const float intens = light->intensity, range = light->range;
        const Color colour = light->color;
        Frames(1);
        // About 6 % for the intensity, 10 % for the range and 2.5 % for the colour at 60 frames a second.
        EXPECT_NEAR(light->intensity, intens + (2 - intens) * Eased(kDt * 9), 1e-5f);
        EXPECT_NEAR(light->range, range + (5 - range) * Eased(kDt * 12), 1e-5f);
        EXPECT_NEAR(light->color.r, colour.r * (1 - kDt * 1.5f), 1e-5f);
        EXPECT_NEAR(light->color.g, 1, 1e-6f);
        EXPECT_NEAR(light->color.b, colour.b * (1 - kDt * 1.5f), 1e-5f);
    }
    Frames(20 * kSecond);
    EXPECT_NEAR(light->intensity, 2, 1e-4f);
    EXPECT_NEAR(light->range, 5, 1e-4f);
    EXPECT_EQ(light->color.ToHex(), green.ToHex());
}

TEST_F(FlickerLightTest, PausedItStandsStillAndPilesUpNoSequences) {
    Start();
    Frames(kSecond);
    ASSERT_TRUE(flicker->loopEnd);
    const size_t runs = GetEngine().Sequences().LiveCount();
    const uint64_t frames = SequenceFramePool::HeapAllocations();
    const float intensity = light->intensity, range = light->range;
    GetEngine().Time().timeScale = 0.0001;
    for (int f = 0; f < 20 * kSecond; ++f) {
        Frames(1);
        ASSERT_LE(GetEngine().Sequences().LiveCount(), runs) << "frame " << f;
    }
    EXPECT_EQ(SequenceFramePool::HeapAllocations(), frames);
    EXPECT_NEAR(light->intensity, intensity, 1e-3f);
    EXPECT_NEAR(light->range, range, 1e-3f);
}

}  // namespace
}  // namespace kerbside::testing
