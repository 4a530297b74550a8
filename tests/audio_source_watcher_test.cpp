/*
 * Checks how AudioSourceWatcher turns the scene's audio sources and the player's car into the
 * voices of a VoiceMixer. A test changes sources or application settings, then calls Frame(),
 * which advances the world and syncs the mixer, and compares the clips that sound. Sound time
 * moves apart from frame time: one-shots run out when PlayOut() mixes samples into a buffer, not
 * because frames pass.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/desktop/audio/audio_source_watcher.h"
#include "platform/engine/audio_source.h"
#include "platform/vehicle/vehicle_registry.h"
#include "support/recorder.h"

namespace kerbside::testing {

namespace {

class AudioSourceWatcherTest : public ::testing::Test {
protected:
    // The car test registers its car in this registry, and the watcher can reach it through the
    // engine's services.
    AudioSourceWatcherTest() { world.engine.Services().Set<VehicleRegistry>(&vehicles); }

    AudioSource& Source(const std::string& clip, bool loop = false, bool active = true) {
        SceneObject& o = world.engine.CreateObject(clip + "Sound");
        // Hidden before the component is added, so the source has not been on a shown object until
        // the test shows it.
        if (!active) o.SetActive(false);
        auto& source = o.AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = loop;
        return source;
    }

    // One frame of the game, then the mixer's look at the scene.
    std::vector<std::string> Frame() {
        world.Frames(1);
        watcher.Sync(world.engine, mixer);
        std::vector<std::string> clips;
        for (const auto& v : mixer.Sounding()) clips.push_back(v.clip);
        // Sorted so that the expected lists do not depend on the order in which voices started.
        std::sort(clips.begin(), clips.end());
        return clips;
    }

    // Lets every one-shot run out.
    void PlayOut() {
        // 24000 samples are three seconds at the mixer's rate of 8000; loops are still sounding
        // afterwards.
        std::vector<float> block(8000 * 3);
        mixer.Mix(block.data(), block.size());
    }

    using Clips = std::vector<std::string>;
    TestWorld world;
    VehicleRegistry vehicles;
    VoiceMixer mixer{8000};
    AudioSourceWatcher watcher;
};

}  // namespace

TEST_F(AudioSourceWatcherTest, ASoundPlaysEachTimeItsObjectIsShown) {
    AudioSource& door = Source("door", false, false);
    EXPECT_EQ(Frame(), Clips{});
    door.Owner().SetActive(true);
    EXPECT_EQ(Frame(), Clips{"door"});
    PlayOut();
    EXPECT_EQ(Frame(), Clips{});  // once, not again every frame

    door.Owner().SetActive(false);
    EXPECT_EQ(Frame(), Clips{});
    door.Owner().SetActive(true);
    EXPECT_EQ(Frame(), Clips{"door"});

    // Played by game code while already shown, twice in a row: it starts over.
    PlayOut();
    door.Play();
    EXPECT_EQ(Frame(), Clips{"door"});
    // The first voice is still sounding here, so a single "door" in the list means it was
    // replaced, not joined by a second one.
    door.Play();
    EXPECT_EQ(Frame(), Clips{"door"});
}

TEST_F(AudioSourceWatcherTest, HidingOrStoppingASourceSilencesItAndALoopKeepsGoingMeanwhile) {
    AudioSource& rain = Source("rain", true);
    AudioSource& alarm = Source("alarm", true);
    EXPECT_EQ(Frame(), (Clips{"alarm", "rain"}));
    PlayOut();
    EXPECT_EQ(Frame(), (Clips{"alarm", "rain"}));
    rain.Stop();
    alarm.Owner().SetActive(false);
    EXPECT_EQ(Frame(), Clips{});
    // The watcher has already synced this source, so the next sync must cope with one that has
    // left the scene. The rain reference must not be used from here on.
    world.engine.DestroyImmediate(rain.Owner());
    EXPECT_EQ(Frame(), Clips{});
}

TEST_F(AudioSourceWatcherTest, PausedAudioIsSilentDropsNewSoundsAndResumesLoops) {
    AudioSource& rain = Source("rain", true);
    EXPECT_EQ(Frame(), Clips{"rain"});
    world.engine.App().audioPaused = true;
    // A new source on a shown object would normally sound at the next frame; the pause drops that
    // start, and the explicit Play() below as well.
    AudioSource& click = Source("click");
    EXPECT_EQ(Frame(), Clips{});
    click.Play();
    EXPECT_EQ(Frame(), Clips{});

    world.engine.App().audioPaused = false;
    // The rain comes back; the clicks made while paused are not played late.
    EXPECT_EQ(Frame(), Clips{"rain"});
    EXPECT_TRUE(rain.IsPlaying());
}

TEST_F(AudioSourceWatcherTest, TheEffectsVolumeScalesEverySoundButTheMusic) {
    AudioSource& music = Source("music", true);
    music.music = true;
    music.volume = 0.8f;
    AudioSource& rain = Source("rain", true);
    rain.volume = 0.5f;
    world.engine.App().effectsVolume = 0.4f;
    Frame();
    auto volumeOf = [&](const std::string& clip) {
        for (const auto& v : mixer.Sounding())
            if (v.clip == clip) return v.volume;
        // A clip that is not sounding gives -1, so a missing voice cannot pass for one at volume
        // 0.
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(volumeOf("music"), 0.8f);
    // 0.5 of its own volume times 0.4 for effects gives 0.2, while the music keeps its full 0.8.
    EXPECT_FLOAT_EQ(volumeOf("rain"), 0.2f);
    // A change is heard on the sounds already playing.
    world.engine.App().effectsVolume = 0;
    Frame();
    EXPECT_FLOAT_EQ(volumeOf("rain"), 0.0f);
    EXPECT_FLOAT_EQ(volumeOf("music"), 0.8f);
}

TEST_F(AudioSourceWatcherTest, TheCarHumsAtThePitchOfItsRevsUnlessTheSceneHasAnEngineSound) {
    EXPECT_EQ(Frame(), Clips{});
    auto& car = world.engine.CreateObject("PlayerCar").AddComponent<CarController>();
    vehicles.RegisterPlayerCar(car);
    car.engineRPM = 0;
    EXPECT_EQ(Frame(), Clips{"engine"});
    // Indexing is sound because the line above found exactly one voice.
    const float idle = mixer.Sounding()[0].pitch;
    car.engineRPM = CarController::kMaxEngineRPM;
    Frame();
    const float top = mixer.Sounding()[0].pitch;
    EXPECT_GT(top, idle * 2);
    EXPECT_FLOAT_EQ(idle, AudioSourceWatcher::EnginePitch(0));
    // Revs beyond the maximum are clamped: twice the limit gives the same pitch as the limit
    // itself.
    EXPECT_FLOAT_EQ(AudioSourceWatcher::EnginePitch(2 * CarController::kMaxEngineRPM), top);

    car.KillEngine();
    EXPECT_EQ(Frame(), Clips{});
    car.StartEngine();

    // A scene sound named "engine" is the car's voice instead, pitched by the revs and its own pitch.
    AudioSource& own = Source("engine", true);
    own.pitch = 0.5f;
    // One "engine" and not two: the scene's source takes the place of the built-in hum. The revs
    // are still at the maximum, so the pitch is the top one halved.
    EXPECT_EQ(Frame(), Clips{"engine"});
    EXPECT_FLOAT_EQ(mixer.Sounding()[0].pitch, top * 0.5f);
}

}  // namespace kerbside::testing
