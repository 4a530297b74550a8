// The stored paint colour text on any bytes: the reader takes six hex digits of either case at the
// start (what follows them, the stored alpha, is not read), refuses anything else and leaves the
// colour alone then; what it reads is written back as the same digits, opaque.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "garage/metirial_picker.h"

namespace {

using kerbside::Color;
using kerbside::fuzz::Require;

bool SixHexDigits(const std::string& text) {
    if (text.size() < 6) return false;
    for (size_t i = 0; i < 6; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Color untouched{0.25f, 0.5f, 0.75f, 0.5f};
    Color read = untouched;
    const bool accepted = kerbside::ColorFromHex(text, read);
    Require(accepted == SixHexDigits(text), "a stored colour is read when it starts with six hex digits");
    if (!accepted) {
        Require(read == untouched, "a refused colour text leaves the colour as it was");
        return 0;
    }
    const std::string written = kerbside::ColorToHex(read);
    Require(written == Upper(text.substr(0, 6)) + "FF",
            "a read colour is written back as its digits, opaque");
    Color again = untouched;
    Require(kerbside::ColorFromHex(written, again) && again == read, "a written colour reads back the same");

    // Any colour the game writes reads back to the same text, channels rounded to 8 bits.
    if (size >= 4) {
        const Color picked = Color::FromBytes(data[0], data[1], data[2], data[3]);
        Color back = untouched;
        Require(kerbside::ColorFromHex(kerbside::ColorToHex(picked), back), "a written colour is read");
        Require(kerbside::ColorToHex(back) == kerbside::ColorToHex(picked).substr(0, 6) + "FF",
                "a written colour reads back with its channels");
    }
    return 0;
}
