#pragma once

namespace kerbside {

class Engine;

// Keeps the driving scene's main camera behind and above the player car, smoothly.
class ChaseCamera {
public:
    void Update(Engine& engine, float realDelta);

private:
    bool placed_ = false;
};

}  // namespace kerbside
