/*
 * Polls the animator's flags each frame, reduces them to one focus, and eases the owner's position
 * and view direction towards the view that focus selects. TrackFlags keeps the order in which
 * flags were seen to go on, and LateUpdate looks up the newest in the Spots table. Table views are
 * in the car's frame, so they follow the car as it moves or turns.
 */
#include "scenes/close_up_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"

namespace kerbside {

KERBSIDE_REFLECT(CloseUpCamera, Behaviour) {
    KERBSIDE_FIELDS(car, orbit, sharpness);
}

const std::vector<CloseUpCamera::Spot>& CloseUpCamera::Spots() {
    // The car's frame: +z is its nose, -x its left side (the front-left wheel is at -0.8, -0.28, 1.3).
    static const std::vector<Spot> spots = {
        {"IsTyre", {-2.7f, 0.2f, 2.6f}, {-0.8f, -0.28f, 1.3f}},
        {"IsFrontBumper", {0.9f, 0.5f, 5.2f}, {0, -0.1f, 2.1f}},
        {"IsBackBumper", {-0.9f, 0.5f, -5.2f}, {0, -0.1f, -2.1f}},
        {"IsLight", {2.2f, 0.6f, 4.4f}, {0.6f, 0.07f, 2.0f}},
    };
    return spots;
}

void CloseUpCamera::OnEnable() {
    // Flags already on at enabling are listed anew in table order, as their earlier order is
    // dropped.
    setOrder_.clear();
    focus_.clear();
    TrackFlags();
    if (orbit) {
        Owner().SetPosition(orbit->Position());
        Owner().SetRotation(orbit->Rotation());
    }
}

// With IsTyre then IsLight on, the focus is IsLight; clearing IsLight returns it to IsTyre.
// Without an animator every flag counts as clear.
void CloseUpCamera::TrackFlags() {
    const Animator* animator = Owner().GetComponent<Animator>();
    for (const Spot& spot : Spots()) {
        bool on = animator && animator->GetBool(spot.flag);
        auto known = std::find(setOrder_.begin(), setOrder_.end(), spot.flag);
        if (on && known == setOrder_.end()) setOrder_.push_back(spot.flag);
        if (!on && known != setOrder_.end()) setOrder_.erase(known);
    }
    focus_ = setOrder_.empty() ? std::string() : setOrder_.back();
}

void CloseUpCamera::LateUpdate() {
    TrackFlags();
    Vec3 eye;
    Quat look;
    auto spot = std::find_if(Spots().begin(), Spots().end(), [&](const Spot& s) { return s.flag == focus_; });
    // An empty focus matches no spot, so it falls to the orbit view, as does a missing car.
    if (spot != Spots().end() && car) {
        Quat carTurn = car->Rotation();
        eye = car->Position() + carTurn * spot->eye;
        look = Quat::LookRotation(carTurn * (spot->target - spot->eye));
    } else if (orbit) {
        eye = orbit->Position();
        look = orbit->Rotation();
    } else {
        return;
    }
    // Exponential easing makes the glide independent of frame rate: at sharpness 3, about 5% of
    // the remaining way in a 1/60 s frame and 95% in a second.
    const float t = 1 - std::exp(-sharpness * float(GetEngine().Time().deltaTime));
    Vec3 from = Owner().Position();
    Owner().SetPosition(from + (eye - from) * t);
    // Looking along the blend of the two view directions keeps the horizon level.
    Quat now = Owner().Rotation();
    Vec3 dir = now * Vec3::Forward();
    Vec3 goal = look * Vec3::Forward();
    Vec3 blended = dir + (goal - dir) * t;
    // Opposite directions can cancel to almost nothing, leaving no direction to look along; the
    // rotation then stays as it was.
    if (blended.Length() > 1e-4f) Owner().SetRotation(Quat::LookRotation(blended));
}

}  // namespace kerbside
