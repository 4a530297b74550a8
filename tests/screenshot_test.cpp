/*
 * Writes a small picture to one good path and to several that must fail, comparing WritePng's
 * result and its error text, then checks the signature of the good file. That file goes into a
 * fresh temporary directory, which is removed at the end.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/screenshot.h"

namespace kerbside::testing {
namespace {

namespace fs = std::filesystem;

TEST(Screenshot, AFileThatCannotBeWrittenInFullIsAFailureWithItsReason) {
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/kerbside-screenshot-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    // Four bytes for each of 3 by 2 pixels, 24 in all; the "short" case passes only 4.
    const std::vector<uint8_t> rgba(4 * 3 * 2, 128);
    struct Case {
        std::string path;
        std::vector<uint8_t> pixels;
        bool written;
        const char* error;
    };
    const Case cases[] = {
        {(dir / "shot.png").string(), rgba, true, ""},
        // Opens, but the disk is full: only the write or the close tells.
        {"/dev/full", rgba, false, "No space left on device"},
        {(dir / "missing" / "shot.png").string(), rgba, false, "No such file or directory"},
        {dir.string(), rgba, false, "Is a directory"},
        {(dir / "short.png").string(), std::vector<uint8_t>(4, 0), false, "no picture to write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(WritePng(c.path, c.pixels, 3, 2, error), c.written);
        EXPECT_EQ(error, c.error);
    }
    std::ifstream png(dir / "shot.png", std::ios::binary);
    char signature[8] = {};
    // A PNG file starts with a non-ASCII byte, and the letters follow it.
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace kerbside::testing
