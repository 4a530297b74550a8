/*
 * Appends lines to a log file and sets the file aside as .old when it is full, both at opening and
 * between two writes.
 */
#include "platform/desktop/log_file.h"

#include <filesystem>
#include <system_error>

namespace kerbside {

LogFile::LogFile(std::string path) : path_(std::move(path)) {
    Open();
}

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
}

std::string LogFile::PathBeside(const std::string& progressPath) {
    if (progressPath.empty()) return {};
    const std::filesystem::path progress(progressPath);
    const std::string name =
        progress.filename() == "progress.db" ? std::string("kerbside.log") : progress.stem().string() + ".log";
    return (progress.parent_path() / name).string();
}

void LogFile::Open() {
    if (path_.empty()) return;
    std::error_code ec;
    const auto existing = std::filesystem::file_size(path_, ec);
    // A missing file sets ec and skips the rename. An earlier .old is replaced, so at most one old
    // log is kept.
    if (!ec && long(existing) >= kMaxBytes) std::filesystem::rename(path_, path_ + ".old", ec);
    file_ = std::fopen(path_.c_str(), "a");
    size_ = file_ ? std::ftell(file_) : 0;
}

void LogFile::Write(std::string_view line) {
    if (!file_) return;
    // Checked before writing, so the last line may run past the limit but is never split between
    // files. The file is closed first because Open renames it.
    if (size_ >= kMaxBytes) {
        std::fclose(file_);
        file_ = nullptr;
        Open();
        if (!file_) return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Lines are few (a scene's notes, a warning); each is on disk at once, even after a crash.
    std::fflush(file_);
    size_ += long(line.size()) + 1;
}

}  // namespace kerbside
