#include "app/scenario/sim_command_line.h"

#include "app/scenario/value_match.h"

namespace kerbside {

namespace {
constexpr const char* kUsage = "usage: kerbside-sim [--store PATH] [--settings PATH] [--seed N] SCRIPT...\n";
}

SimCommandLine ParseSimCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SimCommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--store" && hasValue) {
            line.options.storePath = args[++i];
        } else if (arg == "--settings" && hasValue) {
            line.options.settingsPath = args[++i];
        } else if (arg == "--seed" && hasValue) {
            auto seed = ParseWhole(args[++i]);
            if (!seed || *seed < 0) {
                err << "kerbside-sim: --seed takes a whole number\n";
                line.exitCode = 2;
                return line;
            }
            line.options.seed = uint64_t(*seed);
        } else if (arg == "--help" || arg == "-h") {
            out << kUsage;
            line.exitCode = 0;
            return line;
        } else if (arg.starts_with("--")) {
            err << "kerbside-sim: unknown option " << arg << "\n";
            line.exitCode = 2;
            return line;
        } else {
            line.scripts.push_back(arg);
        }
    }
    if (line.scripts.empty()) {
        err << kUsage;
        line.exitCode = 2;
    }
    return line;
}

int RunSimCommandLine(const SimCommandLine& line, std::ostream& out) {
    ScenarioRunner runner(line.options, out);
    for (const auto& script : line.scripts) runner.RunFile(script);
    const auto& totals = runner.Totals();
    out << totals.passed << " passed, " << totals.failed << " failed\n";
    return totals.ExitCode();
}

}  // namespace kerbside
