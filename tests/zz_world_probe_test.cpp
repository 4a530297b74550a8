/*
 * Prints the placement, size, material and active state of meshes around one spot in scene 1,
 * after a single frame; it has no assertions, so the result is the printed text.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/engine/render_components.h"
#include "scenes/game_scenes.h"
#include "support/recorder.h"
namespace kerbside::testing {
TEST(ZzWorldProbe, Near) {
    RegisterGameTypes();
    TestWorld w(GameScenes());
    w.engine.LoadScene(1);
    w.Frames(1);
    w.engine.ForEachObject([&](SceneObject& o) {
        Vec3 p = o.Position();
        auto* m = o.GetComponent<MeshRenderer>();
        // Keeps x strictly between -97 and -17 and z between -60 and 0; height is not tested.
        if (m && std::abs(p.x + 57) < 40 && std::abs(p.z + 30) < 30 && o.Name() != "Marking")
            std::printf("%s %.1f %.2f %.1f size %.2f %.2f %.2f %s active %d\n", o.Name().c_str(), p.x, p.y, p.z, m->size.x, m->size.y, m->size.z, m->material->name.c_str(), o.ActiveInHierarchy());
    });
}
}
