/*
 * Checks the two halves of the desktop sound: SoundSynth, which renders a clip from its name and a
 * sample rate, and VoiceMixer, which plays such clips as voices into a block of samples. Time
 * passes for a mixer only through Mix(), so the tests choose block sizes to land just before or
 * after an expected event. Loudness is judged by peak and RMS with loose bounds instead of by
 * stored waveforms, so a clip's sound can be retuned without rewriting them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/desktop/audio/sound_synth.h"
#include "platform/desktop/audio/voice_mixer.h"

namespace kerbside::testing {

namespace {
constexpr int kRate = 48000;

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Sums in double so that long clips do not lose small squares to rounding; an empty range gives 0
// instead of dividing by zero.
float Rms(const float* samples, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return count ? float(std::sqrt(sum / double(count))) : 0;
}
}  // namespace

TEST(SoundSynth, EveryClipIsAudibleWithinRangeAndTheSameOnEveryRun) {
    for (const char* name :
         {"click", "door", "pickup", "alarm", "engine", "rain", "music", "anything else"}) {
        SCOPED_TRACE(name);
        SoundClip clip = SoundSynth::Render(name, kRate);
        ASSERT_EQ(clip.samples.size(), size_t(std::lround(SoundSynth::Duration(name) * kRate)));
        // At least a hundredth of a second, more than 480 samples at this rate.
        EXPECT_GT(clip.samples.size(), size_t(kRate / 100));
        EXPECT_GT(Rms(clip.samples.data(), clip.samples.size()), 0.02f);
        EXPECT_LE(Peak(clip.samples), 1.0f);
        // Compared sample for sample, so any noise in a clip has to come out identical on each
        // render.
        EXPECT_EQ(clip.samples, SoundSynth::Render(name, kRate).samples);
        // The length follows the rate, so a clip lasts as long at any rate.
        EXPECT_EQ(SoundSynth::Render(name, kRate / 2).samples.size(),
                  size_t(std::lround(SoundSynth::Duration(name) * kRate / 2)));
    }
    EXPECT_LT(SoundSynth::Duration("click"), SoundSynth::Duration("door"));
}

TEST(SoundSynth, LoopsMeetThemselvesAndOneShotsFadeOut) {
    for (const char* name : {"alarm", "engine", "rain", "music"}) {
        SCOPED_TRACE(name);
        SoundClip clip = SoundSynth::Render(name, kRate);
        EXPECT_TRUE(clip.loopable);
        // Across the seam the wave moves no more than it does between any two neighbours.
        float largestStep = 0;
        for (size_t i = 1; i < clip.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
        // The last sample is followed by the first when a loop repeats, so a bigger jump here
        // would be heard as a click. The one percent is slack for rounding.
        EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep * 1.01f);
    }
    for (const char* name : {"click", "door", "pickup", "blip"}) {
        SCOPED_TRACE(name);
        SoundClip clip = SoundSynth::Render(name, kRate);
        EXPECT_FALSE(clip.loopable);
        EXPECT_LT(std::abs(clip.samples.back()), 0.05f);
    }
    EXPECT_FALSE(SoundSynth::Render("a clip nobody made", kRate).loopable);
}

TEST(VoiceMixer, AOneShotEndsAfterItsLengthAndFasterPitchEndsItSooner) {
    const size_t length = SoundSynth::Render("pickup", kRate).samples.size();
    for (float pitch : {1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        VoiceMixer mixer(kRate);
        mixer.Play("pickup", 1, pitch, false);
        // Pitch is playback speed. A clip of 9600 samples at pitch 2 would last 4800: the first
        // block stops at 4700 with the voice still on, and the second runs to 4900, past the end.
        // The clip has to last over 100 samples, or the unsigned subtraction below wraps.
        const size_t lasts = size_t(double(length) / pitch);
        std::vector<float> block(lasts - 100);
        mixer.Mix(block.data(), block.size());
        EXPECT_EQ(mixer.VoiceCount(), 1u);
        EXPECT_GT(Rms(block.data(), block.size()), 0.01f);
        block.assign(200, 0);
        mixer.Mix(block.data(), block.size());
        EXPECT_EQ(mixer.VoiceCount(), 0u);
    }
}

TEST(VoiceMixer, ManyLoudVoicesNeverClipAndStoppedOnesFadeToSilence) {
    VoiceMixer mixer(kRate);
    std::vector<VoiceMixer::VoiceId> voices;
    // Six engines and six alarms, all looping at full volume, add up to far more than one voice's
    // range. The sum must stay below 1 yet above 0.8, so simply turning everything down would
    // fail.
    for (int i = 0; i < 12; ++i) voices.push_back(mixer.Play(i % 2 ? "alarm" : "engine", 1, 1, true));
    std::vector<float> block(kRate / 10);
    mixer.Mix(block.data(), block.size());
    EXPECT_LT(Peak(block), 1.0f);
    EXPECT_GT(Peak(block), 0.8f);

    for (auto v : voices) mixer.Stop(v);
    // A stopped voice leaves Sounding() at once, although its fade is still to be mixed.
    EXPECT_TRUE(mixer.Sounding().empty());
    mixer.Mix(block.data(), block.size());
    // A short fade rather than a cut, and then nothing.
    EXPECT_GT(std::abs(block[0]), 0.0f);
    // The whole fade fits in this block of a tenth of a second, after which the voice is removed.
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    // The block still holds the fade, so a peak of 0 also shows that Mix() overwrites the buffer
    // even with no voices left.
    mixer.Mix(block.data(), block.size());
    EXPECT_EQ(Peak(block), 0.0f);
}

TEST(VoiceMixer, ALoopPlaysOnPastItsEndUntilStopped) {
    VoiceMixer mixer(kRate);
    auto hum = mixer.Play("engine", 0.5f, 1.5f, true);
    // Two clip lengths of output at pitch 1.5 read through the clip three times, so the loop has
    // wrapped before the checks.
    std::vector<float> block(size_t(SoundSynth::Duration("engine") * kRate * 2));
    mixer.Mix(block.data(), block.size());
    EXPECT_TRUE(mixer.IsPlaying(hum));
    EXPECT_GT(Rms(block.data() + block.size() - 1000, 1000), 0.01f);
    // The new pitch is reported without another Mix().
    mixer.SetPitch(hum, 2);
    ASSERT_EQ(mixer.Sounding().size(), 1u);
    EXPECT_EQ(mixer.Sounding()[0].clip, "engine");
    EXPECT_FLOAT_EQ(mixer.Sounding()[0].pitch, 2);
}

TEST(VoiceMixer, ALongClipIsMadeAwayFromTheFrameAndSoundsOnceReady) {
    // The test rests on this: a clip shorter than the threshold need not be made in the
    // background, and the steps below would prove nothing.
    ASSERT_GE(SoundSynth::Duration("music"), VoiceMixer::kBackgroundSeconds);
    VoiceMixer mixer(kRate);
    auto music = mixer.Play("music", 1, 1, true);
    EXPECT_TRUE(mixer.IsPlaying(music));
    // Before the clip is ready a block may be silent, but the voice stays on.
    std::vector<float> block(4800);
    mixer.Mix(block.data(), block.size());
    EXPECT_TRUE(mixer.IsPlaying(music));
    // Blocks until the clip is made, so the loudness check does not depend on how fast the machine
    // renders.
    mixer.WaitForClips();
    mixer.Mix(block.data(), block.size());
    EXPECT_GT(Rms(block.data(), block.size()), 0.01f);
}

}  // namespace kerbside::testing
