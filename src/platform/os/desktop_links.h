#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/os/system_links.h"

namespace kerbside {

// Opens addresses on the Linux desktop with xdg-open, started directly with an argument
// vector: no shell ever sees the address. In the browser build they open in a new tab.
class DesktopLinks final : public SystemLinks {
public:
    // Starts argv[0], looked up on PATH, with exactly these arguments; false when it could not.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

#ifdef __EMSCRIPTEN__
    // Without a spawner, a new tab.
    explicit DesktopLinks(std::function<void(const std::string&)> log, Spawner spawn = nullptr);
#else
    explicit DesktopLinks(std::function<void(const std::string&)> log, Spawner spawn = SpawnDetached);
#endif

    void OpenUrl(const std::string& url) override;

    // posix_spawnp without waiting; the child is reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    std::function<void(const std::string&)> log_;
    Spawner spawn_;
};

}  // namespace kerbside
