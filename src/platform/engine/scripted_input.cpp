/*
 * Replaces the input state's keys and touches with scripted ones. PressKey queues names until the
 * next Feed uses them up, while the finger mode from SetFinger stays in force over later feeds
 * until it is changed. EndFrame empties the key sets but leaves the touches for the next Feed to
 * replace.
 */
#include "platform/engine/scripted_input.h"

#include "platform/engine/input_state.h"

namespace kerbside {

void ScriptedInput::PressKey(std::string name) {
    keys_.push_back(std::move(name));
}

void ScriptedInput::SetFinger(Finger finger, float deltaX) {
    finger_ = finger;
    fingerDelta_ = deltaX;
}

void ScriptedInput::Feed(InputState& input, float screenHeight) {
    input.keysDown.clear();
    input.keysHeld.clear();
    for (auto& key : keys_) {
        input.keysDown.insert(key);
        input.keysHeld.insert(key);
    }
    keys_.clear();

    input.touches.clear();
    const float y = screenHeight / 2;
    switch (finger_) {
        case Finger::None:
            break;
        case Finger::Still:
            input.touches.push_back({0, fingerX_, y, 0, 0, Touch::Phase::Stationary});
            break;
        case Finger::Moving:
            // Adds up over feeds without a bound: from 640 with a delta of 5, two feeds give 650,
            // and a later Still rests there.
            fingerX_ += fingerDelta_;
            input.touches.push_back({0, fingerX_, y, fingerDelta_, 0, Touch::Phase::Moved});
            break;
        case Finger::Two:
            input.touches.push_back({0, fingerX_, y, 0, 0, Touch::Phase::Stationary});
            input.touches.push_back({1, fingerX_ + 100, y, 0, 0, Touch::Phase::Stationary});
            break;
    }
}

void ScriptedInput::EndFrame(InputState& input) {
    input.keysDown.clear();
    input.keysHeld.clear();
}

}  // namespace kerbside
