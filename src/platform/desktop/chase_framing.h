#pragma once

#include <optional>

#include "platform/engine/math.h"

namespace kerbside {

class PhysicsWorld;

// The car as the chase camera sees it in one frame.
struct ChaseTarget {
    Vec3 position;
    Quat rotation;
    Vec3 velocity;  // metres per second
};

// Where the chase camera stands in one frame, and what the next frame goes on from.
struct ChaseShot {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60;
    // The boom from the pivot above the car out to the camera: its heading (degrees round the
    // vertical, 0 with the camera looking along +z), its rise above level (degrees) and its length.
    float yaw = 0, pitch = 0, length = 0;
    // The car's heading on the ground as last seen on its wheels, and how fast it turns (degrees
    // per second, smoothed).
    float heading = 0, turnRate = 0;
    ChaseTarget car;       // as framed
    bool snapped = false;  // this shot started afresh: the first, or after a reset or a jump
};

// The chase camera's rules, one frame at a time, with no state of their own: the camera hangs on
// a boom behind a pivot above the car, turned to the car's heading on the ground (not its roll or
// pitch, so it stays upright through a roll-over, and held while the car is off its wheels). The
// boom swings a little ahead of the heading in a turn and the camera aims ahead along the
// velocity, so a corner's exit is seen; it grows and the view widens with speed. A car that moved
// or turned further in a frame than it can drive (a reset, a jump) is framed afresh, not swept to.
// A still solid between the pivot and the camera pulls the camera in along that line at once, and
// when the line behind is blocked the boom rises until it clears; both ease back out.
class ChaseFraming {
public:
    // This frame's shot from the last one (none: start afresh). `lookYaw` turns the boom by the
    // player's look, degrees; `baseFieldOfView` is the view at a standstill; `solids` keeps the
    // camera out of the still world (none: nothing is in the way).
    static ChaseShot Next(const ChaseTarget& car, const std::optional<ChaseShot>& previous, float lookYaw,
                          float realDelta, float baseFieldOfView, const PhysicsWorld* solids);

    static constexpr float kPivotHeight = 1.3f;  // above the car's origin, in the world's up
    static constexpr float kRestLength = 8.5f, kFastLength = 12;
    static constexpr float kFastSpeed = 30;     // m/s at which the boom and the view are widest
    static constexpr float kWidening = 12;      // degrees added to the view at that speed
    static constexpr float kPitch = 16;         // the boom's rise on an open street
    static constexpr float kHighestPitch = 75;  // how far it rises over the car to clear a wall
    static constexpr float kWallGap = 0.5f;     // kept between the camera and what it was pulled in by
};

}  // namespace kerbside
