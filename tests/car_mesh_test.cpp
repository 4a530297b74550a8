/*
 * Checks the car's generated geometry and the object tree built from it. The helpers weld vertices
 * by position to test that surfaces close, and compare each face's winding with its corner
 * normals. The mesh tests apply them to the body skin, the glass, the gate panels and the rim,
 * then hold the vertices to limits set by the collider and the wheels. The last test builds a
 * whole player car and walks its children to see which parts exist and which materials they carry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/store/prefs_store.h"
#include "scenes/car_body_mesh.h"
#include "scenes/smooth_mesh_builder.h"
#include "scenes/car_wheel_mesh.h"
#include "scenes/player_car_builder.h"

namespace kerbside::testing {

namespace {

// What a closed mesh shows: every edge met by one face each way, and the volume it holds (positive
// when its faces are wound counter-clockwise seen from outside).
struct Closure {
    // Counts directed edges whose reverse is missing or occurs a different number of times. A
    // closed mesh that loses one triangle scores 3.
    int unpairedEdges = 0;
    double volume = 0;
};

// Takes several meshes as one surface: spots and edges are shared between them, so a seam where
// paint meets glass pairs up like an inner edge.
Closure Inspect(const std::vector<const Mesh*>& meshes) {
    std::map<std::tuple<long, long, long>, int> spots;
    auto spot = [&](Vec3 p) {
        // Rounds to a ten-thousandth of a unit, so vertices duplicated for their normals or across
        // meshes become one spot: 0.12341 and 0.12344 both give 1234.
        auto q = [](float f) { return long(std::lround(double(f) * 1e4)); };
        // A new position gets the next free number; a known one keeps the number it has.
        return spots.try_emplace({q(p.x), q(p.y), q(p.z)}, int(spots.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    Closure c;
    for (const Mesh* m : meshes)
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        const Mesh& mesh = *m;
        Vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
             d = mesh.vertices[mesh.indices[t + 2]].position;
        int ia = spot(a), ib = spot(b), id = spot(d);
        ++edges[{ia, ib}];
        ++edges[{ib, id}];
        ++edges[{id, ia}];
        // Signed volume of the tetrahedron between the face and the origin. Corners (1,0,0),
        // (0,0,1), (0,1,0) give 1/6, and swapping two of them gives -1/6. The sum is the enclosed
        // volume only when the surface is closed.
        c.volume += double(Vec3::Dot(a, Vec3::Cross(d, b))) / 6;
    }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        // A triangle whose corners weld together adds no false gap: its edge from a spot to itself
        // is its own reverse, and its other two edges pair with each other.
        if (back == edges.end() || back->second != count) ++c.unpairedEdges;
    }
    return c;
}

// Run before the other helpers, which index the vertices without checking. It returns void because
// ASSERT_ macros require that.
void ExpectIndicesInRange(const Mesh& mesh) {
    ASSERT_FALSE(mesh.indices.empty());
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
}

// Each face's winding and its corners' normals say the same side is outside.
int FacesAgainstTheirNormals(const Mesh& mesh) {
    // Counts corners, not faces, so one flipped triangle can add 3. A normal at a right angle to
    // its face counts too.
    int against = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Mesh::Vertex *a = &mesh.vertices[mesh.indices[t]], *b = &mesh.vertices[mesh.indices[t + 1]],
                           *c = &mesh.vertices[mesh.indices[t + 2]];
        Vec3 face = OutwardFaceNormal(a->position, b->position, c->position);
        // A face with almost no area has no reliable direction to compare.
        if (face.Length() < 1e-7f) continue;
        for (const Mesh::Vertex* v : {a, b, c})
            if (Vec3::Dot(face.Normalized(), v->normal) <= 0) ++against;
    }
    return against;
}

}  // namespace

TEST(CarBodyMesh, IsAClosedOutwardShellInsideTheColliderThatClearsTheWheels) {
    // The skin is cut into paint, glass and openings; together they close.
    const CarBodyMeshes& skin = CarBody();
    for (const Mesh* part : {skin.body.get(), skin.glass.get(), skin.openings.get()}) {
        ExpectIndicesInRange(*part);
        EXPECT_EQ(FacesAgainstTheirNormals(*part), 0) << part->name;
    }
    const Mesh& body = *skin.body;
    EXPECT_LT((body.indices.size() + skin.glass->indices.size() + skin.openings->indices.size()) / 3, 4000u);
    // All three parts go in together, because the cuts leave each with open borders of its own.
    Closure closure = Inspect({skin.body.get(), skin.glass.get(), skin.openings.get()});
    EXPECT_EQ(closure.unpairedEdges, 0);
    // Somewhat under the box round it: a real car's volume.
    EXPECT_GT(closure.volume, 3.0);
    // The full box holds about 8.69, so the accepted range is 3.0 to 8.69.
    EXPECT_LT(closure.volume, 1.8 * 1.15 * 4.2);

    // The collider: 1.8 x 1.15 x 4.2 about (0, 0.25, 0). The wheels: radius 0.34, 0.25 wide.
    const Vec3 wheels[4] = {{-0.8f, -0.28f, 1.3f}, {0.8f, -0.28f, 1.3f}, {-0.8f, -0.28f, -1.3f}, {0.8f, -0.28f, -1.3f}};
    for (const Mesh* part : {skin.body.get(), skin.glass.get(), skin.openings.get()})
    for (const Mesh::Vertex& v : part->vertices) {
        Vec3 p = v.position;
        ASSERT_LE(std::abs(p.x), 0.9f);
        // The collider's height range works out at -0.325 to 0.825.
        ASSERT_GE(p.y, 0.25f - 0.575f);
        ASSERT_LE(p.y, 0.25f + 0.575f);
        ASSERT_LE(std::abs(p.z), 2.1f);
        for (Vec3 w : wheels) {
            // With the sizes above, a vertex is over the tyre within 0.135 of the wheel's centre
            // in x, and must then be at least 0.37 from the axle. At (0.9, 0.1, 1.3) it is 0.38
            // away and passes. Only vertices are tested, not the faces between them.
            bool acrossTyre = std::abs(p.x - w.x) <= kCarWheelWidth / 2 + 0.01f;
            float fromAxle = std::hypot(p.y - w.y, p.z - w.z);
            ASSERT_FALSE(acrossTyre && fromAxle < kCarWheelRadius + 0.03f) << p.x << " " << p.y << " " << p.z;
        }
    }
}

TEST(CarBodyMesh, OcclusionIsBakedDarkUnderneathAndLightOnTop) {
    float top = 0, under = 0;
    int tops = 0, unders = 0;
    for (const Mesh::Vertex& v : CarBody().body->vertices) {
        // The comma keeps the sum and the count under the same condition. The height limit leaves
        // out upward faces lower down, such as any at belt level.
        if (v.normal.y > 0.9f && v.position.y > 0.7f) top += v.shade.r, ++tops;
        if (v.normal.y < -0.9f) under += v.shade.r, ++unders;
    }
    // Also guards the divisions below against a zero count.
    ASSERT_TRUE(tops > 0 && unders > 0);
    EXPECT_GT(top / float(tops), 0.9f);
    EXPECT_LT(under / float(unders), 0.5f);
}

TEST(CarGlassAndPanels, GlassFacesOutOfTheCabinAndEveryPanelIsAClosedSlab) {
    std::vector<const Mesh*> glass{CarBody().glass.get()};
    // A gate may come without a window, but the later loop requires a panel of each.
    for (const CarGateMeshes& gate : CarBody().gates)
        if (gate.window) glass.push_back(gate.window.get());
    // One mesh for the fixed glass and four gate windows.
    EXPECT_EQ(glass.size(), 5u);
    for (const Mesh* pane : glass) {
        ExpectIndicesInRange(*pane);
        EXPECT_EQ(FacesAgainstTheirNormals(*pane), 0);
        for (const Mesh::Vertex& v : pane->vertices) {
            // Measures outwards from a lengthwise axis at height 0.1, so z drops out. A sloping
            // windscreen passes through the upward part of its normal; a pane facing exactly along
            // z would give 0 and fail.
            EXPECT_GT(Vec3::Dot(v.normal, v.position - Vec3{0, 0.1f, v.position.z}), 0);
            EXPECT_GT(v.position.y, 0.25f);  // above the belt
            EXPECT_TRUE(v.v >= -1e-4f && v.v <= 1 + 1e-4f);
        }
    }
    for (const CarGateMeshes& gate : CarBody().gates) {
        ASSERT_TRUE(gate.panel);
        ExpectIndicesInRange(*gate.panel);
        // Each panel goes in alone, as it has to close without its neighbours. The volume check
        // then catches a panel turned inside out, whose edges would still pair.
        Closure closure = Inspect({gate.panel.get()});
        EXPECT_EQ(closure.unpairedEdges, 0) << gate.panel->name;
        EXPECT_GT(closure.volume, 0) << gate.panel->name;
        EXPECT_EQ(FacesAgainstTheirNormals(*gate.panel), 0) << gate.panel->name;
    }
}

TEST(CarRimMesh, SitsInsideTheTyreFacingOut) {
    const Mesh& rim = *CarRimMesh();
    ExpectIndicesInRange(rim);
    EXPECT_EQ(FacesAgainstTheirNormals(rim), 0);
    // Records that the rim has vertices on both sides of the wheel; the distance checks use
    // absolute x and would accept one side alone.
    bool left = false, right = false;
    for (const Mesh::Vertex& v : rim.vertices) {
        EXPECT_LT(std::hypot(v.position.y, v.position.z), kCarWheelRadius - 0.05f);
        // Just proud of the tyre's side wall, which would hide it.
        EXPECT_GT(std::abs(v.position.x), kCarWheelWidth / 2);
        EXPECT_LT(std::abs(v.position.x), kCarWheelWidth / 2 + 0.025f);
        (v.position.x < 0 ? left : right) = true;
    }
    EXPECT_TRUE(left && right);
}

TEST(PlayerCarBuild, EveryPartVariantBuildsByNameAndPaintStaysOnTheBody) {
    PrefsStore store;
    Engine engine{store, {}};
    PlayerCarParts parts = BuildPlayerCar(engine, {}, 0, /*kinematic=*/true);
    SceneObject& car = *parts.car;
    for (const char* part : {"FrontBumper", "BackBumper", "Light"})
        for (int v = 1; v <= kCarPartVariants; ++v) {
            std::string name = part + std::to_string(v);
            SceneObject* variant = car.FindChild(name);
            ASSERT_NE(variant, nullptr) << name;
            EXPECT_FALSE(variant->Children().empty()) << name;
            // Only the first variant of each part starts active, so the lookup above must also
            // find inactive children.
            EXPECT_EQ(variant->ActiveSelf(), v == 1) << name;
        }
    for (const char* name : {"Cabin", "HeadLight", "PassengerSeat", "Door", "LeftFrontDoor", "LeftBackDoor",
                             "RightBackDoor", "Bonnet", "Boot"})
        EXPECT_NE(car.FindChild(name), nullptr) << name;

    int wheels = 0;
    // `under` is the name of the car's direct child that a subtree hangs from, and is passed down
    // unchanged below that level. It is empty for the car itself.
    std::function<void(SceneObject&, const std::string&)> walk = [&](SceneObject& o, const std::string& under) {
        if (auto* mesh = o.GetComponent<MeshRenderer>()) {
            if (mesh->shape == MeshShape::Wheel) ++wheels;
            if (mesh->shape == MeshShape::Custom) {
                EXPECT_NE(mesh->mesh, nullptr) << o.Name();
            }
            // rfind with position 0 tests for a prefix, so "Light2" matches and "HeadLight" does
            // not.
            bool bodyPanel = &o == &car || o.Name() == "Panel" || under.rfind("FrontBumper", 0) == 0 ||
                             under.rfind("BackBumper", 0) == 0 || under.rfind("Light", 0) == 0;
            // Checked one way only: paint must lie on a body panel, but a body panel may use
            // another material.
            if (mesh->material == parts.materials.paint) {
                EXPECT_TRUE(bodyPanel) << under << "/" << o.Name();
            }
        }
        for (const auto& child : o.Children()) walk(*child, &o == &car ? child->Name() : under);
    };
    walk(car, "");
    // Counted by shape over the whole tree, so a stray wheel outside parts.wheels would show.
    EXPECT_EQ(wheels, 4);
    for (SceneObject* wheel : parts.wheels) {
        SceneObject* rim = wheel->FindChild("Rim");
        ASSERT_NE(rim, nullptr);
        EXPECT_EQ(rim->GetComponent<MeshRenderer>()->material, parts.materials.chrome);
        EXPECT_EQ(wheel->GetComponent<MeshRenderer>()->material, parts.materials.tyre);
    }
}

}  // namespace kerbside::testing
