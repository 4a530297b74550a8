#include "platform/desktop/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/random.h"

namespace kerbside {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Each clip is brought to this peak, leaving the mixer headroom for several at once.
constexpr float kClipPeak = 0.7f;

// A fixed seed: the same noise on every run and platform.
class Noise {
public:
    float Next() { return random_.Range(-1.0f, 1.0f); }

private:
    Random random_{0x5eed};
};

double Sine(double hz, double t) {
    return std::sin(kTwoPi * hz * t);
}

void MakeClick(std::vector<float>& out, int rate) {
    Noise noise;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        out[i] = float(std::exp(-t * 160) * (0.7 * Sine(1900, t) + 0.3 * noise.Next()));
    }
}

void MakeDoor(std::vector<float>& out, int rate) {
    // A low thump as the door swings shut, then the latch.
    Noise noise;
    constexpr double kLatchAt = 0.12;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double thump = std::exp(-t * 11) * (Sine(70, t) + 0.4 * Sine(140, t)) * std::min(1.0, t * 200);
        double latch = 0;
        if (t >= kLatchAt) {
            double u = t - kLatchAt;
            latch = std::exp(-u * 90) * (0.6 * noise.Next() + 0.4 * Sine(1100, u));
        }
        out[i] = float(thump + 0.7 * latch);
    }
}

void MakePickup(std::vector<float>& out, int rate) {
    // Two rising bell notes.
    constexpr double kSecondNoteAt = 0.09;
    auto bell = [](double hz, double t) {
        return std::exp(-t * 7) * (Sine(hz, t) + 0.35 * Sine(hz * 2.01, t));
    };
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double attack = std::min(1.0, t * 400);
        double v = attack * bell(880, t);
        if (t >= kSecondNoteAt)
            v += std::min(1.0, (t - kSecondNoteAt) * 400) * bell(1318.5, t - kSecondNoteAt);
        out[i] = float(v);
    }
}

void MakeAlarm(std::vector<float>& out, int rate) {
    // Two tones, a quarter second each; 800 and 600 Hz fit whole cycles in a quarter.
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double hz = int(t * 4) % 2 == 0 ? 800 : 600;
        double local = std::fmod(t, 0.25);
        out[i] = float(Sine(hz, local) + 0.3 * Sine(hz * 3, local));
    }
}

void MakeEngine(std::vector<float>& out, int rate) {
    // A 40 Hz firing note with its harmonics and a pulse of the cylinders, all whole cycles a second.
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double tone = Sine(40, t) + 0.6 * Sine(80, t) + 0.35 * Sine(120, t) + 0.2 * Sine(160, t);
        double pulse = 0.8 + 0.2 * Sine(20, t);
        out[i] = float(tone * pulse);
    }
}

void MakeRain(std::vector<float>& out, int rate) {
    // Softened noise with sparse drops; the tail is faded into the head so the loop has no seam.
    Noise noise;
    const size_t fade = size_t(rate / 20);
    std::vector<float> raw(out.size() + fade);
    float low = 0;
    double drop = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        low += 0.25f * (noise.Next() - low);
        if (noise.Next() > 0.9996f) drop = 1;
        drop *= 0.995;
        raw[i] = low + float(drop * 0.5 * noise.Next());
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] = raw[i];
    for (size_t i = 0; i < fade; ++i) {
        float w = float(i) / float(fade);
        out[i] = raw[i] * w + raw[out.size() + i] * (1 - w);
    }
}

void MakeMusic(std::vector<float>& out, int rate) {
    // Four chords of two seconds, a soft pad under a slow arpeggio. Every tone is a whole number of
    // hertz and every envelope starts and ends at nothing, so the loop's ends meet.
    constexpr double kChordSeconds = 2, kNoteSeconds = 0.25;
    constexpr double kChords[4][4] = {
        {131, 165, 196, 247},  // C major seventh
        {110, 131, 165, 196},  // A minor seventh
        {87, 110, 131, 165},   // F major seventh
        {98, 123, 147, 196},   // G
    };
    constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const int chord = int(t / kChordSeconds) % 4;
        const double inChord = std::fmod(t, kChordSeconds);
        const double swell = 0.5 - 0.5 * std::cos(kTwoPi * inChord / kChordSeconds);
        double pad = 0;
        for (double hz : kChords[chord]) pad += Sine(hz, t);
        const int note = int(inChord / kNoteSeconds) % 8;
        const double inNote = std::fmod(inChord, kNoteSeconds);
        const double hz = 2 * kChords[chord][kArpeggio[note]];
        const double pluck = std::min(1.0, inNote * 80) * std::exp(-inNote * 9) * (1 - inNote / kNoteSeconds);
        out[i] = float(0.22 * swell * pad + 0.5 * pluck * (Sine(hz, t) + 0.25 * Sine(2 * hz, t)));
    }
}

void MakeBlip(std::vector<float>& out, int rate) {
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double envelope = std::min(1.0, t * 300) * std::exp(-t * 40);
        out[i] = float(envelope * Sine(660, t));
    }
}

using Maker = void (*)(std::vector<float>& out, int rate);

struct ClipShape {
    std::string_view name;
    double seconds;
    bool loopable;
    float peak;  // relative to kClipPeak
    Maker make;
};

// Loop lengths hold whole cycles of every tone in them, so their ends meet.
constexpr ClipShape kShapes[] = {
    {"click", 0.035, false, 0.8f, MakeClick},  {"door", 0.5, false, 1.0f, MakeDoor},
    {"pickup", 0.55, false, 0.8f, MakePickup}, {"alarm", 1.0, true, 0.6f, MakeAlarm},
    {"engine", 1.0, true, 0.7f, MakeEngine},   {"rain", 2.0, true, 0.45f, MakeRain},
    {"music", 8.0, true, 0.5f, MakeMusic},
};
constexpr ClipShape kBlip = {"", 0.07, false, 0.5f, MakeBlip};

const ClipShape& ShapeOf(std::string_view clip) {
    for (const auto& shape : kShapes)
        if (shape.name == clip) return shape;
    return kBlip;
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

}  // namespace

double SoundSynth::Duration(std::string_view clip) {
    return ShapeOf(clip).seconds;
}

SoundClip SoundSynth::Render(std::string_view clip, int sampleRate) {
    const ClipShape& shape = ShapeOf(clip);
    SoundClip out;
    out.loopable = shape.loopable;
    out.samples.resize(size_t(std::lround(shape.seconds * sampleRate)));
    shape.make(out.samples, sampleRate);
    Normalize(out.samples, kClipPeak * shape.peak);
    return out;
}

}  // namespace kerbside
