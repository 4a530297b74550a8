#pragma once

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

}  // namespace kerbside
