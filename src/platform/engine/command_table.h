#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace kerbside {

// The command names a text dispatcher answers, in case order: a name's case number is its place in
// the list. Names match exactly, letter case included; a name given twice keeps its first place.
// Built once from the list; the numbers are what the dispatcher's switch and the game's buttons
// agree on, so a new command goes at the end.
class CommandTable {
public:
    static constexpr int kNoCase = -1;

    explicit CommandTable(std::span<const std::string_view> names);

    // The case number of `name`, or kNoCase for a name not in the table.
    int CaseOf(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> cases_;
};

}  // namespace kerbside
