/*
 * Reads kerbside-sim's arguments into options and script paths, then plays the scripts in order.
 * Parsing leaves exitCode at -1 when there is something to play; otherwise it holds the code to
 * end with. Callers must look at it first, since RunSimCommandLine does not.
 */
#include "app/scenario/sim_command_line.h"

#include "app/scenario/value_match.h"

namespace kerbside {

namespace {
constexpr const char* kUsage = "usage: kerbside-sim [--store PATH] [--settings PATH] [--seed N] SCRIPT...\n";
}

SimCommandLine ParseSimCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err) {
    SimCommandLine line;
    auto refuse = [&](const std::string& why) {
        err << "kerbside-sim: " << why << "\n";
        line.exitCode = 2;
        return line;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            line.exitCode = 0;
            return line;
        }
        if (arg == "--store" || arg == "--settings" || arg == "--seed") {
            if (i + 1 >= args.size())
                return refuse(arg + (arg == "--seed" ? " needs a number" : " needs a path"));
            const std::string& value = args[++i];
            if (arg == "--seed") {
                // The sign is tested before the cast, because -1 would wrap to the largest 64-bit
                // seed.
                auto seed = ParseWhole(value);
                if (!seed || *seed < 0) return refuse("--seed " + value + ": not a whole number (0 or more)");
                line.options.seed = uint64_t(*seed);
                continue;
            }
            // An empty path would quietly mean a fresh store instead of the file asked for.
            if (value.empty()) return refuse(arg + " \"\": an empty path");
            (arg == "--store" ? line.options.storePath : line.options.settingsPath) = value;
        } else if (arg.starts_with("--")) {
            return refuse("unknown option " + arg);
        } else if (arg.empty()) {
            return refuse("\"\": an empty script path");
        } else {
            // Options may also follow scripts, as nothing plays until all arguments are read. A
            // word with a single dash, other than -h, counts as a path.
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
    // One runner serves all scripts, so its totals add up across them. A malformed script makes
    // the exit code 2 even when the summary shows 0 failed.
    ScenarioRunner runner(line.options, out);
    for (const auto& script : line.scripts) runner.RunFile(script);
    const auto& totals = runner.Totals();
    out << totals.passed << " passed, " << totals.failed << " failed\n";
    return totals.ExitCode();
}

}  // namespace kerbside
