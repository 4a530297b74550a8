#include "platform/desktop/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace kerbside {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are set up, before main runs.
const Clock::time_point staticSetUp = Clock::now();

}  // namespace

std::optional<uint64_t> ProcessClock::StartTicks(std::string_view stat) {
    // The command name (field 2) is in parentheses and may hold blanks and parentheses itself:
    // the fields after it start behind the last ')'.
    size_t close = stat.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = stat.substr(close + 1);
    // Field 3 is the first after the name; the start time is field 22.
    int field = 2;
    size_t at = 0;
    while (true) {
        while (at < rest.size() && rest[at] == ' ') ++at;
        if (at >= rest.size()) return std::nullopt;
        size_t end = rest.find_first_of(" \n", at);
        if (end == std::string_view::npos) end = rest.size();
        if (++field == 22) {
            uint64_t ticks = 0;
            auto [next, error] = std::from_chars(rest.data() + at, rest.data() + end, ticks);
            if (error != std::errc{} || next != rest.data() + end) return std::nullopt;
            return ticks;
        }
        at = end;
    }
}

double ProcessClock::TickMilliseconds() {
    long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? 1000.0 / double(perSecond) : 10.0;
}

std::optional<double> ProcessClock::SinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto ticks = StartTicks(stat);
    // The start time counts from boot, suspended time included: the boot-time clock does too.
    timespec now{};
    if (!ticks || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    double since = nowMs - double(*ticks) * TickMilliseconds();
    if (since < 0) return std::nullopt;
    return since;
}

double ProcessClock::SinceStaticSetUp() {
    return std::chrono::duration<double, std::milli>(Clock::now() - staticSetUp).count();
}

}  // namespace kerbside
