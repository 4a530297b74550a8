#pragma once

#include <initializer_list>
#include <string_view>

namespace kerbside {

class Component;
class Engine;

// Wires a behaviour's scene references by name, so that a reference is one field in the behaviour
// and one object of that name in the scene. Each reference field that is still empty is bound to
// the object of the loaded scenes named exactly like the field, active or not:
//   Ref<SceneObject> Panel           the object "Panel"
//   Ref<Text> Label                  the first Text on the object "Label"
//   std::vector<Ref<...>> Stops      the children of the object "Stops", in their order (for a
//                                    component list, each child's component of the type)
// A name that two objects carry binds neither: either could be meant.
//
// A field already set is the scene's own wiring and is left as it is; so is a field named in
// `leftEmpty` (one the behaviour fills itself as it starts, or that this scene has no object
// for), which is also not reported. Every other field that stays empty is logged with the name
// looked for and the scene, as a broken button binding is:
//   ScoreCollector.RefillAlarm is not wired: scene "MAINSCENE" has no object "RefillAlarm"
// Returns the number of fields so reported.
int BindByName(Component& behaviour, Engine& scene, std::initializer_list<std::string_view> leftEmpty = {});

}  // namespace kerbside
