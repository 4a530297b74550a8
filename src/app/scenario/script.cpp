/*
 * Turns the raw text of a scenario script into numbered steps, and trims error text that would be
 * too long to print. ReadScript takes in a stream within its bounds, ParseScript cuts text at
 * newlines, and SplitWords breaks each line into words. Failures leave as ScriptError with only a
 * message; the line number travels apart in errorLine, which is set before the throw.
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
        // A hash starts a comment only where a word could begin, so a#b stays one word. A quote is
        // special only there too: a"b c" gives the words a"b and c".
        if (c == '#') break;
        std::string word;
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
        // An empty pair of quotes still adds a word, so a step can hold empty words.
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
        // Set before the split, so that a throw from SplitWords leaves the number of the bad line
        // behind.
        errorLine = lineNo;
        auto words = SplitWords(text.substr(start, end - start));
        if (!words.empty()) steps.push_back({lineNo, std::move(words)});
        start = end + 1;
    }
    errorLine = 0;
    return steps;
}

std::string ReadScript(std::istream& in, int& errorLine) {
    std::string text;
    char chunk[1 << 16];
    int line = 1;
    size_t lineBytes = 0;
    errorLine = 0;
    // The last, short read sets the stream's fail bit and ends the loop, but gcount still covers
    // its bytes.
    while (in) {
        in.read(chunk, sizeof chunk);
        const std::string_view got(chunk, size_t(in.gcount()));
        for (char c : got) {
            if (c == '\n') {
                ++line;
                lineBytes = 0;
            } else if (++lineBytes > kMaxScriptLineBytes) {
                errorLine = line;
                throw ScriptError("the line is over 1 MiB");
            }
        }
        // Checked before the append, so text never grows past the bound; errorLine is still 0
        // here, meaning the whole file.
        if (text.size() + got.size() > kMaxScriptBytes) throw ScriptError("the script is over 16 MiB");
        text.append(got);
    }
    if (in.bad()) throw ScriptError("cannot read the script");
    return text;
}

namespace {

// Where a cut at `at` leaves no UTF-8 character in halves.
size_t CharacterStart(std::string_view text, size_t at) {
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

std::string ShortenedForError(std::string_view message) {
    constexpr std::string_view kCut = "...";
    std::string out;
    size_t run = 0;
    for (size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        // Runs are counted in bytes. With a limit of 200, the 201st byte without a blank triggers
        // the cut below.
        run = c == ' ' ? 0 : run + 1;
        if (run <= kMaxQuotedBytes) {
            out += c;
            continue;
        }
        // Past the limit: back to the start of a character, and on after the run, keeping the quote
        // that closes it.
        out.resize(out.size() - (i - CharacterStart(message, i)));
        out += kCut;
        while (i + 1 < message.size() && message[i + 1] != ' ') ++i;
        if (message[i] == '\'' || message[i] == '"') out += message[i];
        run = 0;
    }
    // Many short words, such as a long quoted text with blanks.
    constexpr size_t kMaxMessageBytes = 4 * kMaxQuotedBytes;
    // At most 800 bytes stay, or slightly fewer to spare a split character, plus three for the
    // dots.
    if (out.size() > kMaxMessageBytes) {
        out.resize(CharacterStart(out, kMaxMessageBytes));
        out += kCut;
    }
    return out;
}

}  // namespace kerbside
