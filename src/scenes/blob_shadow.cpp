/*
 * Lays a soft dark blob on the ground under an object to serve as its shadow. The falloff texture
 * and the material are built on first use and then shared by every blob, so a change to the
 * material shows on all of them.
 */
#include "scenes/blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "scenes/scene_pieces.h"

namespace kerbside {

namespace {

constexpr int kBlobTextureSize = 64;
constexpr float kBlobAlpha = 0.5f;

std::shared_ptr<const Texture> MakeFalloff() {
    auto texture = std::make_shared<Texture>();
    texture->name = "BlobShadow";
    texture->width = texture->height = kBlobTextureSize;
    texture->rgba.resize(size_t(kBlobTextureSize * kBlobTextureSize * 4));
    for (int y = 0; y < kBlobTextureSize; ++y)
        for (int x = 0; x < kBlobTextureSize; ++x) {
            // Distance from the centre, 1 at the middle of an edge; dark at the heart, gone before
            // the edge, so no texel of the border (nor its mipmaps) darkens anything.
            float dx = (float(x) + 0.5f) / kBlobTextureSize * 2 - 1;
            float dy = (float(y) + 0.5f) / kBlobTextureSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Full strength up to r = 0.30, nothing from 0.98 on, smoothed between; r = 0.64 gives
            // about half. The outermost texel centres lie at 0.984, so the whole border gets alpha
            // 0.
            float t = std::clamp((0.98f - r) / 0.68f, 0.0f, 1.0f);
            float alpha = t * t * (3 - 2 * t);
            uint8_t* p = &texture->rgba[size_t((y * kBlobTextureSize + x) * 4)];
            // The shape lives in alpha alone; black comes from the material's colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(alpha * 255));
        }
    return texture;
}

}  // namespace

const std::shared_ptr<const Texture>& BlobShadowTexture() {
    static const std::shared_ptr<const Texture> texture = MakeFalloff();
    return texture;
}

const std::shared_ptr<Material>& BlobShadowMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>("BlobShadow", Color{0, 0, 0, kBlobAlpha});
        made->mainTexture = BlobShadowTexture();
        made->blend = Material::Blend::Shadow;
        return made;
    }();
    return material;
}

SceneObject& AddBlobShadow(Engine& engine, SceneObject& owner, Vec3 size, float groundY) {
    SceneObject& blob =
        MakePiece(engine, &owner, "Shadow", MeshShape::Plane, {}, {size.x, 1, size.z}, BlobShadowMaterial());
    Vec3 under = owner.Position();
    // Only the height is replaced: an owner at (3, 5, 2) over ground 0 gets its blob at (3,
    // kBlobShadowLift, 2).
    under.y = groundY + kBlobShadowLift;
    blob.SetPosition(under);
    return blob;
}

}  // namespace kerbside
