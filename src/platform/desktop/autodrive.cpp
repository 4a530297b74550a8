#include "platform/desktop/autodrive.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

namespace {
constexpr float kReached = 6.0f;       // metres: move on to the next waypoint
constexpr float kFullLockDeg = 35.0f;  // heading error that asks for full steering
}  // namespace

void Autodrive::Drive(SceneObject& car, CarController& controller) {
    Vec3 position = car.Position();
    DriveInput input;
    float heading = 0;
    if (!route_.empty()) {
        if (!started_) {
            // Start from the waypoint nearest ahead of the car.
            float best = 1e30f;
            for (size_t i = 0; i < route_.size(); ++i) {
                float d = (route_[i] - position).Length();
                if (d < best) best = d, next_ = i;
            }
            next_ = (next_ + 1) % route_.size();
            started_ = true;
        }
        Vec3 to = route_[next_] - position;
        to.y = 0;
        if (to.Length() < kReached) next_ = (next_ + 1) % route_.size();
        Vec3 forward = car.Forward();
        forward.y = 0;
        forward = forward.Normalized();
        Vec3 dir = to.Normalized();
        // Left-handed frame: a positive cross y means the target lies to the right.
        float cross = Vec3::Cross(forward, dir).y;
        float dot = Vec3::Dot(forward, dir);
        heading = std::atan2(cross, dot) / kDegToRad;
    }
    input.steer = std::clamp(heading / kFullLockDeg, -1.0f, 1.0f);
    float speed = controller.speed;
    float wanted = kCruiseKmh * (std::abs(input.steer) > 0.6f ? 0.6f : 1.0f);
    input.throttle = speed < wanted ? 0.7f : 0.0f;
    input.brake = speed > wanted + 10 ? 0.5f : 0.0f;
    controller.input = input;
}

}  // namespace kerbside
