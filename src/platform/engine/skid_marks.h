#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Dark strips that sliding wheels leave on the ground. Each wheel lays its own strip point by
// point; a wheel that stops sliding breaks its strip, and the next point starts a new one. Strips
// are quads between points, kept in a ring of at most maxSegments (the oldest go first), and fade
// out over fadeSeconds of game time.
class SkidMarks : public Behaviour {
    KERBSIDE_TYPE(SkidMarks)
public:
    static constexpr int kMaxWheels = 8;

    struct Segment {
        Vec3 fromLeft, fromRight, toLeft, toRight;
        float fromStrength = 0, toStrength = 0;  // 0..1, how dark at each end when new
        double bornAt = 0;
    };

    int maxSegments = 600;
    float fadeSeconds = 15;
    float spacing = 0.3f;  // metres between the points of a strip
    float lift = 0.02f;    // metres above the ground along its normal, so it never fights it

    // A sliding wheel at `position` on ground facing `normal`, `width` across. Points closer than
    // `spacing` to the strip's last one wait for the wheel to move on; a jump of many metres (the
    // car put elsewhere) starts a new strip.
    void AddPoint(int wheel, Vec3 position, Vec3 normal, float width, float strength);
    // The wheel stopped sliding or left the ground.
    void Break(int wheel);
    void Step(float dt);
    void Clear();

    int Count() const { return int(count_); }
    // 1 when new .. 0 when gone.
    float Freshness(const Segment& segment) const;
    // Oldest first.
    void ForEach(const std::function<void(const Segment&)>& visit) const;

    // Every enabled one whose object is active, for a renderer to draw without a walk of the scene.
    static const std::vector<SkidMarks*>& Live();

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Strip {
        bool open = false;
        Vec3 at, left, right;
        float strength = 0;
    };
    void Push(const Segment& segment);
    const Segment& At(size_t i) const { return ring_[(first_ + i) % ring_.size()]; }

    Strip strips_[kMaxWheels];
    std::vector<Segment> ring_;
    size_t first_ = 0, count_ = 0;
    double now_ = 0;
};

}  // namespace kerbside
