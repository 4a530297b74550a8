#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

class NavAgent;

// Walks its object along a cyclic route of points with the navigation agent on the same object.
class Patrol : public Behaviour {
    KERBSIDE_TYPE(Patrol)
public:
    std::vector<Ref<SceneObject>> points;

    void GotoNextPoint();

    // A point closer than this counts as reached.
    static constexpr float kArrivalDistance = 0.5f;

protected:
    void Start() override;
    void Update() override;

private:
    int32_t destPoint = 0;
    Ref<NavAgent> agent;
};

}  // namespace kerbside
