#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kerbside {

// Diagnostic lines, kept in memory for tests and scripts; the desktop game also hands each to a
// sink of its own (its log file, and the terminal when asked to be verbose).
class Log {
public:
    // A longer line keeps its beginning and ends with " ... (cut, N bytes)", so that one runaway
    // message cannot take memory without bound.
    static constexpr size_t kMaxLineBytes = 4096;

    void Write(std::string_view line);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    void Clear() { lines_.clear(); }
    using Sink = std::function<void(std::string_view line)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }

private:
    std::vector<std::string> lines_;
    Sink sink_;
};

}  // namespace kerbside
