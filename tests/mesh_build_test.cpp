#include <gtest/gtest.h>

#include "platform/desktop/render/mesh_library.h"
#include "scenes/tree_mesh.h"

namespace kerbside {
namespace {

Vec3 At(const MeshVertex& v) {
    return {v.px, v.py, v.pz};
}

// +1 when a triangle's corners, taken in order, turn against its normal as the unit box's do
// (the renderer's front faces); -1 when the other way.
int Winding(const MeshData& d, size_t triangle) {
    const MeshVertex& a = d.vertices[d.indices[triangle * 3]];
    const MeshVertex& b = d.vertices[d.indices[triangle * 3 + 1]];
    const MeshVertex& c = d.vertices[d.indices[triangle * 3 + 2]];
    Vec3 turn = Vec3::Cross(At(b) - At(a), At(c) - At(a));
    return Vec3::Dot(turn, {a.nx, a.ny, a.nz}) < 0 ? 1 : -1;
}

TEST(MeshBuild, AMeshMadeInCodeKeepsItsShadeAndABadOneDrawsNothing) {
    Mesh mesh;
    mesh.vertices = {{{0, 0, 0}, {0, 1, 0}, 0, 0, {0.5f, 0.6f, 0.7f, 1}},
                     {{1, 0, 0}, {0, 1, 0}, 1, 0, {}},
                     {{0, 0, 1}, {0, 1, 0}, 0, 1, {}}};
    mesh.indices = {0, 1, 2, 0};  // a stray index past the last whole triangle is dropped
    MeshData d = MeshLibrary::FromMesh(mesh);
    ASSERT_EQ(d.indices.size(), 3u);
    EXPECT_FLOAT_EQ(d.vertices[0].r, 0.5f);
    EXPECT_FLOAT_EQ(d.vertices[0].b, 0.7f);
    EXPECT_FLOAT_EQ(d.vertices[1].g, 1.0f);

    mesh.indices = {0, 1, 3};
    EXPECT_TRUE(MeshLibrary::FromMesh(mesh).indices.empty());
}

TEST(MeshBuild, TheTreeCrownFitsItsBoxAndFacesOutwardAsTheUnitBoxDoes) {
    const MeshData box = MeshLibrary::BuildShape(MeshShape::Box);
    const int front = Winding(box, 0);
    MeshData crown = MeshLibrary::FromMesh(*TreeCrownMesh());
    ASSERT_FALSE(crown.indices.empty());
    for (const MeshVertex& v : crown.vertices) {
        EXPECT_LE(std::abs(v.px), 0.5f);
        EXPECT_LE(std::abs(v.py), 0.5f);
        EXPECT_LE(std::abs(v.pz), 0.5f);
        EXPECT_GT(v.r, 0.2f);  // shaded, never black
    }
    for (size_t t = 0; t < crown.indices.size() / 3; ++t) ASSERT_EQ(Winding(crown, t), front) << "face " << t;
    EXPECT_EQ(TreeCrownMesh(), TreeCrownMesh());
}

}  // namespace
}  // namespace kerbside
