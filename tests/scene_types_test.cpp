#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "scenes/game_scenes.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

// The class's own name, without its namespaces.
std::string ClassName(const Component& c) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? demangled.get() : typeid(c).name();
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

struct SceneTypesTest : ::testing::TestWithParam<int> {
    void SetUp() override {
        RegisterGameTypes();
        TypeRegistry::ResetStatics();
    }
    void TearDown() override { TypeRegistry::ResetStatics(); }
};

// Scripts and the inspector find a component's type by its name; a class that declares no type of
// its own would pass for its base.
TEST_P(SceneTypesTest, EveryComponentHasItsOwnTypeAndTheRegistryFindsIt) {
    TestWorld world(GameScenes());
    world.engine.LoadScene(GetParam());
    world.Frames(2);
    std::map<std::string, std::string> seen;  // class name, first object with one
    world.engine.ForEachObject([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            std::string className = ClassName(*component);
            if (!seen.emplace(className, object.Name()).second) continue;
            const TypeInfo& type = component->Type();
            EXPECT_EQ(type.name, className) << "on " << object.Name();
            EXPECT_EQ(TypeRegistry::Find(type.name), &type) << type.name << " on " << object.Name();
        }
    });
    EXPECT_GT(seen.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTypesTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& scene) {
                             return scene.param == 0 ? std::string("Menu") : std::string("Driving");
                         });

}  // namespace
}  // namespace kerbside::testing
