#include "platform/engine/log.h"

#include <algorithm>
#include <utility>

namespace kerbside {

namespace {
// A long run must not grow the log without bound; old lines go first.
constexpr size_t kMaxLines = 10000;

bool ContinuesACharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first kMaxLineBytes of the line, not ending inside a UTF-8 character, and what was cut.
std::string Cut(std::string_view line) {
    size_t keep = Log::kMaxLineBytes;
    // A character is at most four bytes long; past that the text is not UTF-8 anyway.
    for (int back = 0; back < 3 && keep > 0 && ContinuesACharacter(line[keep]); ++back) --keep;
    const size_t cut = line.size() - keep;
    std::string kept(line.substr(0, keep));
    kept += " ... (cut, " + std::to_string(cut) + (cut == 1 ? " byte)" : " bytes)");
    return kept;
}
}  // namespace

void Log::Write(std::string_view line) {
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 10);
    if (line.size() > kMaxLineBytes)
        lines_.push_back(Cut(line));
    else
        lines_.emplace_back(line);
    const std::string& kept = lines_.back();
    if (sink_) sink_(kept);
}

bool Log::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace kerbside
