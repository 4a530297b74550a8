#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

class Log;

// What the scene set a behaviour's field to may be missing; the game's behaviours go through these
// instead of reaching into a reference unchecked.

inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Shown on screen: there, with it and all its parents active.
inline bool ActiveInScene(const Ref<SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

inline void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// Entry `index` of a scene array. Indices come from stored numbers and the scene: one that has no
// entry is logged as "<owner>.<list> has no entry <index>" and gives null.
SceneObject* SceneEntry(const std::vector<Ref<SceneObject>>& list, int index, std::string_view owner,
                        std::string_view listName, Log& log);

}  // namespace kerbside
