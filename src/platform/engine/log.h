#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kerbside {

// Diagnostic lines, kept in memory for tests and echoed to stderr by the desktop game.
class Log {
public:
    // A longer line keeps its beginning and ends with " ... (cut, N bytes)", so that one runaway
    // message cannot take memory without bound.
    static constexpr size_t kMaxLineBytes = 4096;

    void Write(std::string_view line);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace kerbside
