#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kerbside {

// How long this process has been running, for the start-up figure of --bench. The kernel's start
// time of the process (field 22 of /proc/self/stat) counts clock ticks since boot, rounded down,
// so a figure from it is late by less than one tick (10 ms on common kernels); it covers the
// dynamic loader and static set-up that no clock inside the program sees. Where /proc cannot
// say, the time the program's statics were set up stands in.
class ProcessClock {
public:
    // Milliseconds since the kernel started the process; none where /proc cannot tell.
    static std::optional<double> SinceProcessStart();
    // Milliseconds since this program's statics were set up (shortly before main).
    static double SinceStaticSetUp();
    // The length of one clock tick of the kernel's start time, in milliseconds.
    static double TickMilliseconds();
    // The start time in clock ticks from the text of /proc/<pid>/stat; none when malformed.
    static std::optional<uint64_t> StartTicks(std::string_view stat);
};

}  // namespace kerbside
