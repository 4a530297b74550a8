#pragma once

#include "platform/engine/math.h"

namespace kerbside {

class Collider;

// A box in the world, turned with its object: what a box collider fills, or where one would be.
struct OrientedBox {
    Vec3 center;
    Vec3 axes[3];   // the box's right, up and forward, unit length
    float half[3];  // half sizes along them

    // The collider's box where its object stands now (its size scaled as the object is).
    static OrientedBox Of(const Collider& collider);
    // The collider's box as it would be with its object's origin at `position`, turned by `rotation`.
    static OrientedBox Placed(const Collider& collider, Vec3 position, Quat rotation);

    struct Bounds {
        Vec3 min, max;
        bool Overlaps(const Bounds& other) const;
    };
    // The bounds in the world: a quick first test, which a turned box fills only in part.
    Bounds WorldBounds() const;
    // The boxes themselves, as the desktop's physics meets them: apart when some axis separates
    // them, of the fifteen that can (each box's three face normals and the nine crossings of their
    // edges). Touching faces are apart.
    bool Overlaps(const OrientedBox& other) const;
};

}  // namespace kerbside
