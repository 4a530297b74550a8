// kerbside-sim: plays scenario scripts against the real scenes on the headless driver.
#include <iostream>
#include <string>
#include <vector>

#include "app/scenario/scenario_runner.h"
#include "app/scenario/value_match.h"

int main(int argc, char** argv) {
    kerbside::RunnerOptions options;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--store" && i + 1 < argc) {
            options.storePath = argv[++i];
        } else if (arg == "--settings" && i + 1 < argc) {
            options.settingsPath = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            auto seed = kerbside::ParseWhole(argv[++i]);
            if (!seed || *seed < 0) {
                std::cerr << "kerbside-sim: --seed takes a whole number\n";
                return 2;
            }
            options.seed = uint64_t(*seed);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: kerbside-sim [--store PATH] [--settings PATH] [--seed N] SCRIPT...\n";
            return 0;
        } else if (arg.starts_with("--")) {
            std::cerr << "kerbside-sim: unknown option " << arg << "\n";
            return 2;
        } else {
            scripts.push_back(arg);
        }
    }
    if (scripts.empty()) {
        std::cerr << "usage: kerbside-sim [--store PATH] [--settings PATH] [--seed N] SCRIPT...\n";
        return 2;
    }
    kerbside::ScenarioRunner runner(options, std::cout);
    for (const auto& script : scripts) runner.RunFile(script);
    const auto& totals = runner.Totals();
    std::cout << totals.passed << " passed, " << totals.failed << " failed\n";
    return totals.ExitCode();
}
