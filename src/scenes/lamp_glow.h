#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/render_components.h"

namespace kerbside {

// Signal lamps are switched by their main colour alone; this lets a lit one glow in that colour
// at night and puts the glow out while it shows the dark grey.
class LampGlow : public Behaviour {
    KERBSIDE_TYPE(LampGlow)
public:
    std::vector<Ref<Material>> lamps;
    Color dark{0.5f, 0.5f, 0.5f, 1};
    float glow = 0.9f;

protected:
    void LateUpdate() override;
};

}  // namespace kerbside
