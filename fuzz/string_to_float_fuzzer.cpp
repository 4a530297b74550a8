// The garage's number fields on any text: a decimal number with blanks around it is read, anything
// else gives the default, and the result is never NaN or infinite.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_check.h"
#include "state/car_customizer.h"

namespace {

using kerbside::fuzz::Require;

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits]: a decimal number and nothing else.
bool IsDecimal(std::string_view s) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

void Check(const std::string& text, float defaultValue) {
    const float got = kerbside::CarCustomizer::StringToFloat(text, defaultValue);
    Require(std::isfinite(got), "a number field never gives NaN or infinity");
    const std::string_view number = Trimmed(text);
    if (!IsDecimal(number)) {
        Require(got == defaultValue, "text that is not a decimal number gives the default");
        return;
    }
    // from_chars takes no plus sign; the value is the same without it.
    const std::string_view unsigned_ = number.starts_with('+') ? number.substr(1) : number;
    float want = 0;
    const auto [end, ec] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), want);
    if (ec == std::errc()) {
        Require(end == unsigned_.data() + unsigned_.size(), "the whole decimal number is read");
        Require(got == want, "a decimal number reads as its nearest float");
        return;
    }
    // Too large for a float gives the default; too small, a number as close to zero as a float gets.
    Require(got == defaultValue || std::fabs(got) < std::numeric_limits<float>::min(),
            "a decimal number out of a float's range gives the default or rounds to zero");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The game's two defaults and a negative one.
    for (float defaultValue : {200.0f, 2000.0f, -0.5f}) Check(text, defaultValue);
    return 0;
}
