/*
 * Checks that a CommandTable turns an exact name into its index in the list it was built from, and
 * other text into kNoCase.
 */
#include "platform/engine/command_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace kerbside {
namespace {

constexpr std::array<std::string_view, 4> kNames = {"TimeTrial", "Restart", "Ok", "RateUs"};

TEST(CommandTable, ANamesCaseIsItsPlaceInTheList) {
    const CommandTable table(kNames);
    for (size_t place = 0; place < kNames.size(); ++place)
        EXPECT_EQ(table.CaseOf(kNames[place]), int(place)) << kNames[place];
}

// Case, spaces, a shortened or a lengthened name each make a different name, and so does the empty
// string.
TEST(CommandTable, OnlyTheExactNameHasACase) {
    const CommandTable table(kNames);
    for (std::string_view other : {"timetrial", "RESTART", "Ok ", " Ok", "O", "RateUsX", "", "Pause"})
        EXPECT_EQ(table.CaseOf(other), CommandTable::kNoCase) << '"' << other << '"';
    // A name with a zero byte in it is not the name before the zero.
    EXPECT_EQ(table.CaseOf(std::string_view("Ok\0x", 4)), CommandTable::kNoCase);
}

// The second "Ok" still takes up index 1, so "Back" answers 2.
TEST(CommandTable, ANameGivenTwiceKeepsItsFirstPlaceAndTheNamesAfterKeepTheirs) {
    constexpr std::array<std::string_view, 3> names = {"Ok", "Ok", "Back"};
    const CommandTable table(names);
    EXPECT_EQ(table.CaseOf("Ok"), 0);
    EXPECT_EQ(table.CaseOf("Back"), 2);
}

}  // namespace
}  // namespace kerbside
