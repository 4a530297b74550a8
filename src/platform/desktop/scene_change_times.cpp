#include "platform/desktop/scene_change_times.h"

#include <algorithm>
#include <cstdio>

namespace kerbside {

void SceneChangeTimes::Boot(uint64_t sceneLoads, int scene) {
    sceneLoads_ = sceneLoads;
    scene_ = scene;
    pendingAtStart_ = false;
    loading_ = false;
    longestMs_ = 0;
    frames_ = 0;
}

void SceneChangeTimes::FrameStarted(bool loadPending) {
    pendingAtStart_ = loadPending;
}

void SceneChangeTimes::FrameEnded(double milliseconds, bool loadPending, uint64_t sceneLoads, int scene) {
    bool activated = sceneLoads != sceneLoads_;
    // A load asked for between frames belongs to the next; one asked for during a frame, to it.
    if (pendingAtStart_ || loadPending || activated) {
        if (!loading_) longestMs_ = 0, frames_ = 0;
        loading_ = true;
        longestMs_ = std::max(longestMs_, milliseconds);
        ++frames_;
    }
    if (activated) {
        changes_.push_back({scene_, scene, milliseconds, longestMs_, frames_});
        sceneLoads_ = sceneLoads;
        scene_ = scene;
        // A load asked for again before this one activated goes on from here.
        loading_ = loadPending;
        longestMs_ = 0;
        frames_ = 0;
    }
}

std::vector<std::string> SceneChangeTimes::Lines() const {
    std::vector<std::string> lines;
    for (const Change& c : changes_) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "scene %d -> %d: activating frame to its first presented frame %.1f ms; longest "
                      "frame of the load %.1f ms (over %d frames)",
                      c.from, c.to, c.activationMs, c.longestMs, c.frames);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace kerbside
