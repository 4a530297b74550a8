/*
 * Checks the dark blob that stands in for a shadow, first alone and then in the running city. The
 * first test attaches blobs to owners at chosen places and compares position, tilt, size and
 * material, then examines the pixels of the one texture they share. The second loads the driving
 * scene, lets it run and finds the walkers, props and the car by name and tag. Each owner found
 * must have a blob below it, low and nearly flat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "menu/main_scene_handler.h"
#include "platform/engine/render_components.h"
#include "platform/engine/type_info.h"
#include "scenes/blob_shadow.h"
#include "scenes/game_scenes.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// Null both when the owner has no child called Shadow and when that child has no mesh.
const MeshRenderer* BlobOf(const SceneObject& owner) {
    const SceneObject* blob = owner.FindChild("Shadow");
    return blob ? blob->GetComponent<MeshRenderer>() : nullptr;
}

TEST(BlobShadow, LiesFlatOnTheGroundUnderItsOwnerWithTheSharedSoftLook) {
    struct Case {
        Vec3 at;
        float yaw, groundY;
    } cases[] = {{{0, 0, 0}, 0, 0}, {{3, 1.2f, -4}, 30, 0.05f}, {{-20, 0.62f, 7}, 200, -1}};
    TestWorld world;
    for (const Case& c : cases) {
        SceneObject& parent = world.engine.CreateObject("Group");
        // A parent away from the origin, so a blob that mixed up local and world positions would
        // land beside its owner.
        parent.localPosition = {1, 0, 1};
        SceneObject& owner = world.engine.CreateObject("Owner");
        owner.SetParent(&parent);
        owner.SetPosition(c.at);
        owner.SetRotation(Quat::AngleAxis(c.yaw, Vec3::Up()));
        SceneObject& blob = AddBlobShadow(world.engine, owner, {2, 0, 4}, c.groundY);
        EXPECT_EQ(blob.Parent(), &owner);
        Vec3 p = blob.Position();
        EXPECT_NEAR(p.x, c.at.x, 1e-4f);
        EXPECT_NEAR(p.z, c.at.z, 1e-4f);
        // The height follows the ground and not the owner: one at 1.2 over ground at 0.05 has its
        // blob at 0.05 plus the lift.
        EXPECT_NEAR(p.y, c.groundY + kBlobShadowLift, 1e-4f);
        // The y of the turned up vector is the cosine of the tilt, so 1 means flat whatever the
        // yaw.
        EXPECT_NEAR((blob.Rotation() * Vec3::Up()).y, 1, 1e-4f);
        const MeshRenderer* mesh = BlobOf(owner);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->shape, MeshShape::Plane);
        EXPECT_FLOAT_EQ(mesh->size.x, 2);
        EXPECT_FLOAT_EQ(mesh->size.z, 4);
        // One material for every blob, so they draw in one batch.
        EXPECT_EQ(mesh->material, BlobShadowMaterial());
    }
    const Material& look = *BlobShadowMaterial();
    EXPECT_EQ(look.blend, Material::Blend::Shadow);
    EXPECT_EQ(look.mainColor.r + look.mainColor.g + look.mainColor.b, 0);
    EXPECT_NEAR(look.mainColor.a, 0.5f, 0.1f);
    // Dark at the heart, nothing at the border: no hard edge, no square.
    const Texture& t = *look.mainTexture;
    ASSERT_EQ(t.rgba.size(), size_t(t.width * t.height * 4));
    // Pixels lie row by row with four bytes each, and the fourth is alpha.
    auto alpha = [&](int x, int y) { return int(t.rgba[size_t((y * t.width + x) * 4 + 3)]); };
    EXPECT_GT(alpha(t.width / 2, t.height / 2), 240);
    // One index runs along rows and columns alike, so this counts on a square texture.
    for (int i = 0; i < t.width; ++i) {
        EXPECT_EQ(alpha(i, 0), 0);
        EXPECT_EQ(alpha(0, i), 0);
        EXPECT_EQ(alpha(i, t.height - 1), 0);
        EXPECT_EQ(alpha(t.width - 1, i), 0);
    }
    // A point halfway from the border to the middle must be darker than one only a quarter of the
    // way in.
    EXPECT_GT(alpha(t.width / 2, t.height / 4), alpha(t.width / 2, t.height / 8));
}

// Statics outlive a world, so they are reset on both sides of the test and WhichLevel is put back
// by hand.
struct BlobShadowCity : ::testing::Test {
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
    }
    void TearDown() override {
        MainSceneHandler::WhichLevel = false;
        TypeRegistry::ResetStatics();
    }
};

TEST_F(BlobShadowCity, WalkersPropsAndTheCarKeepTheirBlobOnTheGroundAsTheyMove) {
    MainSceneHandler::WhichLevel = true;
    TestWorld world(GameScenes());
    world.engine.LoadScene(1);
    // Lets limbs and wheels move before the blobs are measured.
    world.Frames(90);
    std::vector<SceneObject*> owners;
    int walkers = 0, things = 0;
    world.engine.ForEachObject([&](SceneObject& o) {
        // The name alone is not enough; a LeftLeg child marks the object as a walking figure.
        bool walker = o.Name().starts_with("Pedestrian") && o.FindChild("LeftLeg");
        // Takes in lamps, trees, props and pumps, but nothing placed directly under Signals.
        bool thing = o.CompareTag("CityThing") && o.Parent() && o.Parent()->Name() != "Signals" &&
                     (o.Parent()->Name() == "StreetLamps" || o.Parent()->Name() == "Trees" ||
                      o.Parent()->Name() == "Props" || o.Name() == "Pump");
        walkers += walker;
        things += thing;
        if (walker || thing || o.Name() == "PlayerCar") owners.push_back(&o);
    });
    // The loop below would pass on an empty list, so both kinds must have been found.
    EXPECT_GT(walkers, 0);
    EXPECT_GT(things, 0);
    for (SceneObject* owner : owners) {
        const SceneObject* blob = owner->FindChild("Shadow");
        ASSERT_NE(blob, nullptr) << owner->Name();
        // Under its owner, flat, near the ground whatever the owner's limbs or wheels do.
        Vec3 p = blob->Position(), o = owner->Position();
        EXPECT_NEAR(p.x, o.x, 0.05f) << owner->Name();
        EXPECT_NEAR(p.z, o.z, 0.05f) << owner->Name();
        EXPECT_GT(p.y, 0.0f) << owner->Name();
        EXPECT_LT(p.y, 0.4f) << owner->Name();
        // Allows a tilt of about 18 degrees, whose cosine is 0.95.
        EXPECT_GT((blob->Rotation() * Vec3::Up()).y, 0.95f) << owner->Name();
        EXPECT_EQ(BlobOf(*owner)->material, BlobShadowMaterial());
    }
}

}  // namespace
}  // namespace kerbside::testing
