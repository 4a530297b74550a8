// The progress store opened on any file: the input is the store file, and a -wal file beside it
// when the input holds the marker below (the bytes after it). Opening never crashes and never
// loses the file: it opens it, or moves it aside unchanged (or its -wal alone), or leaves it as it
// is and runs in memory. A store that opens keeps what is written to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/store/prefs_store.h"

namespace {

namespace fs = std::filesystem;
using kerbside::PrefsStore;
using kerbside::StoreOptions;
using kerbside::fuzz::Require;

constexpr std::string_view kWalMarker = "\n--- kerbside -wal ---\n";

// A folder of the run's own, removed when the run ends.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "kerbside-store-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    Require(bool(out.flush()), "the input can be written as a file");
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files moved aside as `name`, named NAME.unreadable-TIME[-n] (their companions left out).
std::vector<fs::path> MovedAside(const std::string& name) {
    std::vector<fs::path> moved;
    const std::string prefix = name + ".unreadable-";
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(file).substr(prefix.size());
        if (rest.find_first_not_of("0123456789-") == std::string_view::npos) moved.push_back(entry.path());
    }
    return moved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t marker = input.find(kWalMarker);
    const std::string_view file = input.substr(0, marker);
    const bool hasWal = marker != std::string_view::npos;
    const std::string_view wal = hasWal ? input.substr(marker + kWalMarker.size()) : std::string_view();

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path(), ec);
    const fs::path path = Folder() / "progress.db";
    Write(path, file);
    if (hasWal) Write(fs::path(path.string() + "-wal"), wal);

    std::vector<std::string> log;
    bool persistent = false;
    {
        PrefsStore store(StoreOptions{path.string(), [&](const std::string& line) { log.push_back(line); }});
        persistent = store.Persistent();
        if (persistent) store.SetText("fuzz", "kept");
    }

    // Nothing is lost: what was moved aside is the input as it was, and what was not moved is
    // still there.
    const std::vector<fs::path> storeMoved = MovedAside("progress.db");
    for (const fs::path& moved : storeMoved)
        Require(Read(moved) == file, "a store moved aside is kept unchanged");
    for (const fs::path& moved : MovedAside("progress.db-wal"))
        Require(Read(moved) == wal, "a -wal file moved aside is kept unchanged");
    Require(fs::exists(path) || !storeMoved.empty(), "the store file is kept or moved aside");
    if (!persistent && storeMoved.empty())
        Require(Read(path) == file, "a store that is neither opened nor moved aside is left as it was");
    if (!persistent) return 0;

    // What was written to a store that opened is there when it opens again.
    PrefsStore again(StoreOptions{path.string(), [&](const std::string& line) { log.push_back(line); }});
    Require(again.Persistent(), "a store that opened opens again");
    Require(again.GetText("fuzz") == "kept", "a store that opened keeps what was written to it");
    return 0;
}
