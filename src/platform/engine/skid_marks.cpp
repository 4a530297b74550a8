/*
 * Turns the points reported for each wheel into quads in a ring buffer, on a clock that Step
 * advances. AddPoint joins a wheel's last point to the new one and Push stores the quad, dropping
 * the oldest when full. Since quads are stored in order of birth and share one fade time, Step
 * finds the expired ones at the front.
 */
#include "platform/engine/skid_marks.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace kerbside {

namespace {
// Farther than this between two points of a strip is a jump, not a slide.
constexpr float kJump = 4;

std::vector<SkidMarks*>& LiveList() {
    static std::vector<SkidMarks*> live;
    return live;
}
}  // namespace

KERBSIDE_REFLECT(SkidMarks, Behaviour) {
    KERBSIDE_FIELDS(maxSegments, fadeSeconds, spacing, lift);
    t.Property("count", &SkidMarks::Count);
    KERBSIDE_OPS(Clear);
}

void SkidMarks::AddPoint(int wheel, Vec3 position, Vec3 normal, float width, float strength) {
    if (wheel < 0 || wheel >= kMaxWheels) return;
    Strip& strip = strips_[wheel];
    const Vec3 up = normal.Normalized();
    const Vec3 at = position + up * lift;
    if (strip.open) {
        // Measured from the last accepted point, so short moves add up: with spacing 0.3, a point
        // 0.2 away is dropped and one 0.4 away is laid.
        const float distance = (at - strip.at).Length();
        if (distance < spacing) return;
        if (distance > kJump) strip.open = false;
    }
    if (!strip.open) {
        // The first point only marks where the strip begins; it has no direction yet.
        strip = {true, at, at, at, Clamp01(strength)};
        return;
    }
    Vec3 side = Vec3::Cross(up, at - strip.at).Normalized() * (width / 2);
    // Starting from the stored edges makes neighbouring quads share an edge, with no gap in a
    // bend.
    Segment segment{strip.left, strip.right, at - side, at + side, strip.strength, Clamp01(strength), now_};
    // A strip's second point gives its first one the same width.
    if ((strip.left - strip.right).Length() < 1e-4f) {
        segment.fromLeft = strip.at - side;
        segment.fromRight = strip.at + side;
    }
    Push(segment);
    strip = {true, at, segment.toLeft, segment.toRight, segment.toStrength};
}

void SkidMarks::Break(int wheel) {
    if (wheel >= 0 && wheel < kMaxWheels) strips_[wheel].open = false;
}

void SkidMarks::Push(const Segment& segment) {
    // At least one slot, since the ring is indexed modulo its size.
    const size_t bound = size_t(std::max(maxSegments, 1));
    if (ring_.size() != bound) {
        // The bound changed: keep the newest that fit, in order.
        std::vector<Segment> kept;
        for (size_t i = count_ > bound ? count_ - bound : 0; i < count_; ++i) kept.push_back(At(i));
        count_ = kept.size();
        kept.resize(bound);
        ring_ = std::move(kept);
        first_ = 0;
    }
    if (count_ == bound) {
        // Full at bound 3 with first_ 0: first_ becomes 1 and count_ 2, so the write lands at (1 +
        // 2) % 3 = 0, the slot of the oldest.
        first_ = (first_ + 1) % bound;
        --count_;
    }
    ring_[(first_ + count_) % bound] = segment;
    ++count_;
}

void SkidMarks::Step(float dt) {
    if (dt > 0) now_ += dt;
    while (count_ > 0 && Freshness(At(0)) <= 0) {
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
}

void SkidMarks::Clear() {
    count_ = 0;
    first_ = 0;
    // Otherwise a wheel still sliding would join its next point to a mark already cleared.
    for (Strip& strip : strips_) strip.open = false;
}

float SkidMarks::Freshness(const Segment& segment) const {
    if (!(fadeSeconds > 0)) return 0;
    // With fadeSeconds 15, a segment 6 seconds old gives 1 - 6 / 15 = 0.6.
    return Clamp01(1 - float(now_ - segment.bornAt) / fadeSeconds);
}

void SkidMarks::ForEach(const std::function<void(const Segment&)>& visit) const {
    for (size_t i = 0; i < count_; ++i) visit(At(i));
}

void SkidMarks::LateUpdate() {
    Step(float(GetEngine().Time().deltaTime));
}

void SkidMarks::OnEnable() {
    auto& live = LiveList();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void SkidMarks::OnDisable() {
    std::erase(LiveList(), this);
}

const std::vector<SkidMarks*>& SkidMarks::Live() {
    return LiveList();
}

}  // namespace kerbside
