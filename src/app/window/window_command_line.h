#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/desktop_game.h"

namespace kerbside {

// kerbside's command line (its usage lists the options).
struct WindowCommandLine {
    DesktopOptions options;
    std::string script;        // --script FILE
    bool pageScripts = false;  // --web-scripts: the browser page's tests run scripts in the window
    // Set when the line itself ends the run (--help, a bad option or value): the exit code.
    int exitCode = -1;
};

// Reads the arguments after the program's name; the usage and errors go to `out` and `err`. A bad
// option or value is named in an error, exit code 2.
WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                         std::ostream& err);

}  // namespace kerbside
