// The scenario script parser on any text: it either gives steps or refuses the script at a line,
// and the steps it gives are the script's words again when written back out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/script.h"
#include "fuzz_check.h"

namespace {

using kerbside::ParseScript;
using kerbside::ScriptError;
using kerbside::ScriptStep;
using kerbside::fuzz::Require;

// Steps, or the line the parser refused.
struct Parsed {
    std::vector<ScriptStep> steps;
    int errorLine = 0;
    bool refused = false;
};

Parsed Parse(std::string_view text) {
    Parsed parsed;
    try {
        parsed.steps = ParseScript(text, parsed.errorLine);
    } catch (const ScriptError&) {
        parsed.refused = true;
    }
    return parsed;
}

// A word quoted so the parser reads it back unchanged.
std::string Quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += {'\\', c};
        else
            out += c;
    }
    return out + "\"";
}

// The steps written back out, each on its own line number.
std::string Written(const std::vector<ScriptStep>& steps) {
    std::string text;
    int line = 1;
    for (const ScriptStep& step : steps) {
        for (; line < step.line; ++line) text += '\n';
        for (size_t i = 0; i < step.words.size(); ++i) text += (i ? " " : "") + Quoted(step.words[i]);
    }
    return text;
}

size_t LineCount(std::string_view text) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Parsed parsed = Parse(text);
    const size_t lines = LineCount(text);

    if (parsed.refused) {
        Require(parsed.errorLine >= 1 && size_t(parsed.errorLine) <= lines,
                "a refusal names a line of the script");
        // The lines before the refused one parse, and the refused one alone does not.
        size_t start = 0;
        for (int line = 1; line < parsed.errorLine; ++line) start = text.find('\n', start) + 1;
        Require(!Parse(text.substr(0, start)).refused, "the lines before a refused line parse");
        const size_t end = text.find('\n', start);
        const std::string_view refusedLine =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        Require(Parse(refusedLine).refused, "the refused line alone is refused");
        return 0;
    }

    Require(parsed.errorLine == 0, "a parsed script names no error line");
    int previous = 0;
    for (const ScriptStep& step : parsed.steps) {
        Require(step.line > previous && size_t(step.line) <= lines,
                "steps are on rising lines of the script");
        Require(!step.words.empty(), "a step has words");
        previous = step.line;
    }
    // A word without quotes in the text holds no blank: check the first word of each step, which
    // a line starting without a quote gives as written.
    for (const ScriptStep& step : parsed.steps) {
        const std::string& first = step.words.front();
        size_t start = 0;
        for (int line = 1; line < step.line; ++line) start = text.find('\n', start) + 1;
        while (start < text.size() && IsBlank(text[start])) ++start;
        if (start < text.size() && text[start] != '"') {
            Require(text.substr(start, first.size()) == first,
                    "an unquoted first word is the text as written");
            for (char c : first) Require(!IsBlank(c) && c != '\n', "an unquoted word holds no blank");
        }
    }

    const Parsed again = Parse(Written(parsed.steps));
    Require(!again.refused, "steps written back out parse");
    Require(again.steps.size() == parsed.steps.size(), "steps written back out give as many steps");
    for (size_t i = 0; i < again.steps.size(); ++i) {
        Require(again.steps[i].line == parsed.steps[i].line, "steps written back out keep their lines");
        Require(again.steps[i].words == parsed.steps[i].words, "steps written back out keep their words");
    }
    return 0;
}
