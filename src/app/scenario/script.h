#pragma once

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kerbside {

// A step of a scenario script: its words, with quotes and escapes resolved.
struct ScriptStep {
    int line = 0;
    std::vector<std::string> words;
};

// A malformed script or a name that does not exist: the script stops there.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a script into steps. Throws ScriptError (with the line in `errorLine`) on a bad quote.
std::vector<ScriptStep> ParseScript(std::string_view text, int& errorLine);

// No script is this long; a path such as /dev/zero would otherwise be read until memory runs out.
constexpr size_t kMaxScriptBytes = size_t(16) << 20;
constexpr size_t kMaxScriptLineBytes = size_t(1) << 20;

// A script's text, read no further than the bounds: throws ScriptError, with the line in
// `errorLine` (0 for the whole file), when the stream fails, the script is over kMaxScriptBytes or
// a line over kMaxScriptLineBytes.
std::string ReadScript(std::istream& in, int& errorLine);

// An error's text as a script's error line quotes it: each run of more than kMaxQuotedBytes
// without a blank cut there with "...", and the whole no longer than a few such runs.
constexpr size_t kMaxQuotedBytes = 200;
std::string ShortenedForError(std::string_view message);

}  // namespace kerbside
