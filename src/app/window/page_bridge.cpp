/*
 * Lets the browser page drive the window's game through C functions that share one pointer, set by
 * ServePage. Incoming text is split into arguments or resolved as a script path, and the JSON
 * answers are built by hand and held in one static string. Before ServePage has run, a call does
 * nothing, gives an empty list or reports an error.
 */
#include "app/window/page_bridge.h"

#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/path_resolver.h"
#include "app/scenario/sim_command_line.h"
#include "app/window/window_scripted_game.h"
#include "platform/desktop/desktop_game.h"

namespace kerbside {

namespace {

// Borrowed, not owned: the game given to ServePage has to outlive the page's calls.
DesktopGame* served = nullptr;

// Bytes from 0x80 up pass unchanged, so UTF-8 text survives. Reading them as unsigned char keeps
// them from comparing below 0x20 as negative numbers.
std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// Null counts as empty text. Blank lines are dropped, so an empty argument cannot be passed this
// way.
std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines;
    std::istringstream in(text ? text : "");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Answers handed to the page stay valid until the next call.
const char* Answer(std::string text) {
    // One buffer serves both the controls and the query, so the page has to copy an answer out
    // before it asks again.
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

void ServePage(DesktopGame& desktop) {
    served = &desktop;
}

}  // namespace kerbside

#define KERBSIDE_PAGE_EXPORT extern "C" __attribute__((used, visibility("default")))

// kerbside-sim's command line, one argument a line, run in the page's window.
KERBSIDE_PAGE_EXPORT int kerbside_sim(const char* args) {
    using namespace kerbside;
    if (!served) {
        std::cerr << "kerbside-sim: the page has no game window\n";
        return 2;
    }
    SimCommandLine line = ParseSimCommandLine(Lines(args), std::cout, std::cerr);
    // A code of zero or more means parsing has already settled the outcome, so no game is booted.
    if (line.exitCode < 0) {
        line.options.boot = WindowBooter(*served);
        line.exitCode = RunSimCommandLine(line, std::cout);
    }
    std::cout.flush();
    std::cerr.flush();
    return line.exitCode;
}

KERBSIDE_PAGE_EXPORT void kerbside_page_hidden(int hidden) {
    if (kerbside::served) kerbside::served->PageHidden(hidden != 0);
}

// [{"command":..., "x":..., "y":..., "width":..., "height":...}] in CSS pixels.
KERBSIDE_PAGE_EXPORT const char* kerbside_controls() {
    using namespace kerbside;
    std::ostringstream out;
    out << '[';
    bool first = true;
    if (served) {
        for (const ShownControl& c : served->ShownControls()) {
            out << (first ? "" : ",") << "{\"command\":" << JsonText(c.command) << ",\"x\":" << c.x
                << ",\"y\":" << c.y << ",\"width\":" << c.width << ",\"height\":" << c.height << '}';
            first = false;
        }
    }
    out << ']';
    return Answer(out.str());
}

// A script path's value as `expect` sees it: {"value": "..."} or {"error": "..."}.
KERBSIDE_PAGE_EXPORT const char* kerbside_query(const char* path) {
    using namespace kerbside;
    if (!served || !served->Running()) return Answer("{\"error\":\"no game is running\"}");
    // An exception must not leave through the C entry point, so a failed lookup becomes an error
    // answer.
    try {
        const Resolved resolved = PathResolver(&served->GetEngine()).Resolve(path ? path : "");
        return Answer("{\"value\":" + JsonText(resolved.value.ToString()) + "}");
    } catch (const std::exception& e) {
        return Answer("{\"error\":" + JsonText(e.what()) + "}");
    }
}
