/*
 * Turns stored hex text back into a car's paint when the scene starts, and offers the same
 * conversion to other code. Start reads two keys prefixed with the owner's name, and the number
 * under the first decides whether the text is looked at. ReadRgb parses for both Start and
 * ColorFromHex, so they accept the same text.
 */
#include "garage/metirial_picker.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/store/prefs_store.h"

namespace kerbside {

KERBSIDE_REFLECT(MetirialPicker, Behaviour) {
    KERBSIDE_FIELDS(carMat, ColorValue, colorApplied, r, g, b, colorValue);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The red, green and blue bytes of the first six digits; false on short or bad text.
bool ReadRgb(const std::string& text, uint8_t (&rgb)[3]) {
    if (text.size() < 6) return false;
    // Parsed into a local array first, so a bad digit late in the text leaves the caller's bytes
    // as they were.
    uint8_t read[3];
    for (size_t i = 0; i < 3; ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // For example, "8F" gives 8 * 16 + 15 = 143.
        read[i] = uint8_t(high * 16 + low);
    }
    std::copy(std::begin(read), std::end(read), std::begin(rgb));
    return true;
}

Color FromBytes(const uint8_t (&rgb)[3]) {
    // Alpha is fixed at 1, whatever the text held after its sixth digit.
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1};
}

}  // namespace

void MetirialPicker::Start() {
    const std::string& name = Owner().Name();
    PrefsStore& prefs = Prefs();
    colorApplied = prefs.GetInt(name + "ColorApplied", 0);
    if (colorApplied != 1) return;
    ColorValue = prefs.GetText(name + "ColorValue");
    uint8_t rgb[3];
    if (!ReadRgb(ColorValue, rgb)) return;
    r = rgb[0];
    g = rgb[1];
    b = rgb[2];
    colorValue = FromBytes(rgb);
    if (carMat) carMat->mainColor = colorValue;
    GetLog().Write("fffffffffffffffffffffff");
}

std::string ColorToHex(Color color) {
    return color.ToHex();
}

bool ColorFromHex(const std::string& text, Color& out) {
    uint8_t rgb[3];
    if (!ReadRgb(text, rgb)) return false;
    out = FromBytes(rgb);
    return true;
}

}  // namespace kerbside
