/*
 * Finds the nearest solid surface along a wheel's ray, leaving out the car's own chassis. The
 * broadphase first gathers objects whose bounds the ray may cross, in no order of distance; each
 * is then tested exactly, boxes by RayBox and other shapes by Bullet. Both paths compare against
 * the same best fraction, so the closest hit wins whatever its shape.
 */
#include "platform/desktop/physics/wheel_raycaster.h"

#include <cmath>
#include <vector>

#include "platform/desktop/physics/physics_entry.h"

namespace kerbside {

namespace {

// What the broadphase finds along the ray.
struct Candidates final : btBroadphaseRayCallback {
    // Bullet's broadphase walk reads these base fields, so they must be filled before rayTest. An
    // axis the ray does not move along gets a huge inverse instead of a division by zero.
    Candidates(const btVector3& from, const btVector3& to, const btCollisionObject& self) : self_(self) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Both filters must agree, which leaves triggers out: their groups are not in kRayMask.
        const bool seen = (proxy->m_collisionFilterGroup & collision_group::kRayMask) &&
                          (proxy->m_collisionFilterMask & collision_group::kRay);
        if (seen && object != &self_ && object->hasContactResponse()) found.push_back(object);
        return true;
    }
    std::vector<btCollisionObject*> found;

private:
    const btCollisionObject& self_;
};

struct Hit {
    // Real hits lie between 0 and 1, so the first one found beats this start value.
    btScalar fraction = 2;
    btVector3 normal{0, 1, 0};
};

// Slab test in the box's own frame; a ray starting inside hits at once.
bool RayBox(const btVector3& from, const btVector3& to, const btTransform& box, const btVector3& half,
            Hit& hit) {
    const btTransform inverse = box.inverse();
    const btVector3 o = inverse(from), d = inverse(to) - o;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = 1;
    btScalar side = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses the box or is not limited by them;
        // dividing by d[i] would blow up.
        if (std::fabs(d[i]) < btScalar(1e-9)) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        // Fractions of the whole ray, as d is not normalised. For a half height of 0.5 and a ray
        // from y = 2 down to 0, t1 is 1.25 and t2 is 0.75; the swap makes 0.75 the entry, through
        // the upper face.
        btScalar t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        const btScalar face = t1 < t2 ? -1 : 1;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
            side = face;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (leave < 0 || enter > 1) return false;
    const btScalar fraction = std::max(enter, btScalar(0));
    if (fraction >= hit.fraction) return false;
    btVector3 normal(0, 0, 0);
    normal[axis] = side;
    hit.fraction = fraction;
    hit.normal = box.getBasis() * normal;
    return true;
}

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    Candidates candidates(from, to, chassis_);
    world_.getBroadphase()->rayTest(from, to, candidates);
    Hit best;
    btCollisionObject* ground = nullptr;
    const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
    for (btCollisionObject* object : candidates.found) {
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* box = static_cast<const btBoxShape*>(shape);
            if (RayBox(from, to, object->getWorldTransform(), box->getHalfExtentsWithMargin(), best))
                ground = object;
            continue;
        }
        // A fresh callback for each object starts its closest fraction at 1 again. rayTestSingle
        // applies no collision filter, so the one in process has to come first.
        btCollisionWorld::ClosestRayResultCallback single(from, to);
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, shape, object->getWorldTransform(), single);
        if (single.hasHit() && single.m_closestHitFraction < best.fraction) {
            best.fraction = single.m_closestHitFraction;
            best.normal = single.m_hitNormalWorld.normalized();
            ground = object;
        }
    }
    if (!ground) return nullptr;
    result.m_distFraction = best.fraction;
    result.m_hitNormalInWorld = best.normal;
    result.m_hitPointInWorld = from.lerp(to, best.fraction);
    return ground;
}

}  // namespace kerbside
