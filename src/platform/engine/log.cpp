#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>

namespace kerbside {

namespace {
// A long run must not grow the log without bound; old lines go first.
constexpr size_t kMaxLines = 10000;
}  // namespace

void Log::Write(std::string_view line) {
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 10);
    lines_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

bool Log::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace kerbside
