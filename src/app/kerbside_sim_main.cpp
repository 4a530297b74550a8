// kerbside-sim: plays scenario scripts against the real scenes on the headless driver.
#include <iostream>
#include <string>
#include <vector>

#include "app/scenario/sim_command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const kerbside::SimCommandLine line = kerbside::ParseSimCommandLine(args, std::cout, std::cerr);
    if (line.exitCode >= 0) return line.exitCode;
    return kerbside::RunSimCommandLine(line, std::cout);
}
