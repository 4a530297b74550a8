#pragma once

#include "platform/desktop/physics/bullet_includes.h"

namespace kerbside {

// The car's suspension rays. They see solid ground and bodies, never triggers or the car itself.
// Boxes are hit exactly: Bullet's general ray test loses the surface of a road box hundreds of
// metres long, and the wheels would drop through it every few frames.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace kerbside
