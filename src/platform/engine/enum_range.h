#pragma once

#include <cstdint>

namespace kerbside {

// The numbers a reflected enumeration takes: every whole number from first to last.
struct EnumRange {
    int64_t first;
    int64_t last;
};

}  // namespace kerbside

// Declares the values of an enumeration that scripts and the inspector may set: First to Last,
// with no gaps. Goes at namespace scope next to the enumeration (after the class for one declared
// in a class); reflection finds it by argument-dependent lookup, so the enumeration's header needs
// nothing else of the engine. A reflected enumeration without one does not compile.
#define KERBSIDE_ENUM_RANGE(Enum, First, Last)                \
    constexpr ::kerbside::EnumRange KerbsideEnumRange(Enum) { \
        return {int64_t(Enum::First), int64_t(Enum::Last)};   \
    }                                                         \
    static_assert(int64_t(Enum::First) <= int64_t(Enum::Last), #Enum ": First is after Last")
