#pragma once

namespace kerbside {

class Engine;

// Scene 0: the menu with the garage.
inline constexpr const char* kMenuSceneName = "Sample";
void BuildMenuScene(Engine& engine);

}  // namespace kerbside
