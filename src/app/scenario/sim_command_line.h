#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/scenario_runner.h"

namespace kerbside {

// kerbside-sim's command line: [--store PATH] [--settings PATH] [--seed N] SCRIPT...
struct SimCommandLine {
    RunnerOptions options;
    std::vector<std::string> scripts;
    // Set when the line itself ends the run (--help, a bad option): the exit code.
    int exitCode = -1;
};

// Reads the arguments after the program's name; usage and errors go to `out` and `err`.
SimCommandLine ParseSimCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Plays the scripts with the options and prints the summary line; kerbside-sim's exit code.
int RunSimCommandLine(const SimCommandLine& line, std::ostream& out);

}  // namespace kerbside
