#include "platform/desktop/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kerbside {
namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogFile, SitsBesideTheProgressFile) {
    EXPECT_EQ(LogFile::PathBeside("/d/kerbside/progress.db"), "/d/kerbside/kerbside.log");
    EXPECT_EQ(LogFile::PathBeside("/d/mine.db"), "/d/mine.log");
    EXPECT_EQ(LogFile::PathBeside(""), "");
}

// Lines are appended across runs, and a file past its size starts over with the old one kept.
TEST(LogFile, AppendsAndStartsOverPastItsSize) {
    const auto folder = std::filesystem::temp_directory_path() / ("log_file_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "kerbside.log";
    {
        LogFile log(path.string());
        log.Write("first");
    }
    {
        LogFile log(path.string());
        log.Write("second");
    }
    EXPECT_EQ(Read(path), "first\nsecond\n");

    {
        LogFile log(path.string());
        const std::string line(1000, 'x');
        for (long written = 0; written <= LogFile::kMaxBytes; written += long(line.size()) + 1) log.Write(line);
        log.Write("after");
    }
    EXPECT_EQ(Read(path), "after\n");
    EXPECT_GE(long(std::filesystem::file_size(path.string() + ".old")), LogFile::kMaxBytes);

    // A folder that does not exist gives no file and no crash.
    LogFile nowhere((folder / "missing" / "kerbside.log").string());
    nowhere.Write("lost");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kerbside
