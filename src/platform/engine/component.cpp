/*
 * Reaches the engine through the owning object, so GetEngine needs the owner to be set first.
 */
#include "platform/engine/component.h"

#include "platform/engine/scene_object.h"

namespace kerbside {

const TypeInfo& Component::StaticType() {
    static const TypeInfo info{"Component", nullptr, {}, {}, {}};
    return info;
}

Engine& Component::GetEngine() const {
    return owner_->GetEngine();
}

}  // namespace kerbside
