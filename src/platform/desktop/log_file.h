#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kerbside {

// The game's log on disk, in its data folder beside the progress file, so a player's run can be
// looked into afterwards without the game printing to the terminal. It appends one line at a time
// and starts over (keeping the previous file as NAME.old) once it passes kMaxBytes, so it stays
// small. A file that cannot be opened is simply not written.
class LogFile {
public:
    static constexpr long kMaxBytes = 1 << 20;

    explicit LogFile(std::string path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // kerbside.log beside progress.db, NAME.log beside NAME.db; empty for an empty path.
    static std::string PathBeside(const std::string& progressPath);

    void Write(std::string_view line);
    const std::string& Path() const { return path_; }

private:
    void Open();

    std::string path_;
    std::FILE* file_ = nullptr;
    long size_ = 0;
};

}  // namespace kerbside
