#include "platform/os/desktop_links.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstring>
#include <thread>

#include "platform/os/link_policy.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace kerbside {

DesktopLinks::DesktopLinks(std::function<void(const std::string&)> log, Spawner spawn)
    : log_(std::move(log)), spawn_(std::move(spawn)) {}

void DesktopLinks::OpenUrl(const std::string& url) {
    if (!IsOpenableLink(url)) {
        if (log_) log_(RefusedLinkLine(url));
        return;
    }
#ifdef __EMSCRIPTEN__
    // The page's browser is the system's handler: a new tab, which cannot reach back into the game.
    if (!spawn_) {
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
        return;
    }
#endif
    if (!spawn_({"xdg-open", url}) && log_) log_("Could not start xdg-open for \"" + url + "\"");
}

bool DesktopLinks::SpawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    (void)argv;
    return false;  // no processes in the browser
#else
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The handler hands the address on and exits; waiting for it must not hold up a frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

}  // namespace kerbside
