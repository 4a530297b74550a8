#include "scenes/mission_content_builder.h"

namespace kerbside {

MissionContent BuildMissionContent(Engine&, SceneObject&, const PlayerCarParts&, const WorldMaterials&) {
    return {};
}

}  // namespace kerbside
