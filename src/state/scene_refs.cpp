/*
 * Turns an index into a scene object, or into null and a log line.
 */
#include "state/scene_refs.h"

#include <string>

#include "platform/engine/log.h"

namespace kerbside {

SceneObject* SceneEntry(const std::vector<Ref<SceneObject>>& list, int index, std::string_view owner,
                        std::string_view listName, Log& log) {
    // A slot in range but left unset fails here too.
    if (index >= 0 && size_t(index) < list.size() && list[size_t(index)]) return list[size_t(index)].Get();
    log.Write(std::string(owner) + "." + std::string(listName) + " has no entry " + std::to_string(index));
    return nullptr;
}

}  // namespace kerbside
