/*
 * Turns script text into numbered steps, line by line. ParseScript cuts the lines and SplitWords
 * cuts each into words; lines left without words give no step, so a step has at least one word.
 */
#include "app/scenario/script.h"

namespace kerbside {

namespace {

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A comment starts where a word could: `a #b` is one word and a comment, but `a#b` is a
        // single word.
        if (c == '#') break;
        std::string word;
        // The closing quote ends the word even without a space after it, so `"a"b` is two words
        // and `""` is an empty one. A quote inside an unquoted word is an ordinary character.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size()) {
                    char e = line[i++];
                    if (e == 'n')
                        word += '\n';
                    else if (e == '"' || e == '\\')
                        word += e;
                    else
                        throw ScriptError(std::string("unknown escape \\") + e + " in a quoted word");
                } else {
                    word += q;
                }
            }
            if (!closed) throw ScriptError("a quoted word is not closed");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

std::vector<ScriptStep> ParseScript(std::string_view text, int& errorLine) {
    std::vector<ScriptStep> steps;
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNo;
        // Set before the split, so a throw leaves the failing line's number with the caller.
        errorLine = lineNo;
        auto words = SplitWords(text.substr(start, end - start));
        if (!words.empty()) steps.push_back({lineNo, std::move(words)});
        start = end + 1;
    }
    errorLine = 0;
    return steps;
}

}  // namespace kerbside
