#pragma once

#include <string>
#include <vector>

namespace kerbside {

struct InputState;

// Input that a test or a script gives instead of a device: keys that go down in the next frame,
// and no finger, one finger resting or moving, or two. Either driver feeds it into the engine.
class ScriptedInput {
public:
    enum class Finger { None, Still, Moving, Two };

    // The key goes down in the next frame.
    void PressKey(std::string name);
    // From the next frame on.
    void SetFinger(Finger finger, float deltaX = 0);

    // Before a frame: this frame's keys and touches, in place of whatever the input held.
    void Feed(InputState& input, float screenHeight);
    // After the frame: keys last one frame.
    static void EndFrame(InputState& input);

private:
    std::vector<std::string> keys_;
    Finger finger_ = Finger::None;
    float fingerDelta_ = 0;
    float fingerX_ = 640;
};

}  // namespace kerbside
