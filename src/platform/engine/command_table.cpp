/*
 * Numbers a list of names once, then finds a name's number without building a string for the
 * lookup.
 */
#include "platform/engine/command_table.h"

namespace kerbside {

CommandTable::CommandTable(std::span<const std::string_view> names) {
    int number = 0;
    // A repeated name still uses up a number: a, a, b puts b at 2.
    for (std::string_view name : names) cases_.emplace(std::string(name), number++);
}

int CommandTable::CaseOf(std::string_view name) const {
    auto found = cases_.find(name);
    return found == cases_.end() ? kNoCase : found->second;
}

}  // namespace kerbside
