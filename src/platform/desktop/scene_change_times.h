#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kerbside {

// What --bench says about scene changes: for each, the frame that activated the new scene (it
// builds the scene and ends with its first presented frame) and the longest frame from the one in
// which the load was asked for up to that first frame. Frames are given as they end, with what the
// engine held after them.
class SceneChangeTimes {
public:
    struct Change {
        int from = -1;
        int to = -1;
        double activationMs = 0;  // start of the activating frame to the end of its presentation
        double longestMs = 0;     // the longest frame of the load, the activating one included
        int frames = 0;           // frames of the load, the activating one included
    };

    // A fresh engine with `sceneLoads` activations and `scene` active before its first frame; the
    // changes seen so far are kept.
    void Boot(uint64_t sceneLoads, int scene);
    // A frame began; `loadPending` whether a load was asked for and has not activated yet.
    void FrameStarted(bool loadPending);
    // The frame that began last was presented.
    void FrameEnded(double milliseconds, bool loadPending, uint64_t sceneLoads, int scene);

    const std::vector<Change>& Changes() const { return changes_; }
    // One line per change: "scene 0 -> 1: ...".
    std::vector<std::string> Lines() const;

private:
    std::vector<Change> changes_;
    uint64_t sceneLoads_ = 0;
    int scene_ = -1;
    bool pendingAtStart_ = false;
    // The load under way since a frame saw it asked for.
    bool loading_ = false;
    double longestMs_ = 0;
    int frames_ = 0;
};

}  // namespace kerbside
