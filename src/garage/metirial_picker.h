#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/render_components.h"

namespace kerbside {

// Paints a car with the colour bought for it, once as its scene starts. The stored keys carry the
// name of the object this sits on, so only a car of the menu car's name gets the menu's paint.
class MetirialPicker : public Behaviour {
    KERBSIDE_TYPE(MetirialPicker)
public:
    Ref<Material> carMat;
    std::string ColorValue;
    int32_t colorApplied = 0;
    uint8_t r = 0, g = 0, b = 0;
    Color colorValue;

protected:
    void Start() override;
};

// Colours as the store keeps them: eight upper-case hex digits RRGGBBAA, each channel rounded to
// the nearest of 0..255. The reader takes the first six digits of either case and ignores alpha.
std::string ColorToHex(Color color);
// False, and `out` untouched, when the text is shorter than six or has a non-hex digit among them.
bool ColorFromHex(const std::string& text, Color& out);

}  // namespace kerbside
