#pragma once

namespace kerbside {

// A scene loading in the background. Progress stops at 0.9 while activation is held back;
// once allowed, the scene activates at the start of a frame and the load reports done.
struct SceneLoad {
    int buildIndex = 0;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace kerbside
