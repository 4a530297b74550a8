#pragma once

#include <string>

#include "platform/adnet/ad_fill.h"
#include "platform/adnet/ad_simulation.h"
#include "platform/os/clipboard_share_sheet.h"
#include "platform/os/desktop_links.h"

namespace kerbside {

class Engine;

// The outside world as the desktop game sees it: simulated advert networks that the player
// watches and closes, links opened by the system's default handler, and sharing through the
// clipboard. Must outlive the engine it is attached to.
class DesktopServices {
public:
    DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    void Attach(Engine& engine);
    // Before each frame: the networks answer.
    void BeginFrame() { ads_.Advance(); }
    // Draws banners and full-screen adverts over the game, and the fill panel (F2). Call inside
    // an ImGui frame.
    void DrawOverlay(float width, float height, float realDelta);
    void TogglePanel() { panelOpen_ = !panelOpen_; }

    AdFill& Fill() { return fill_; }
    AdSimulation& Ads() { return ads_; }

private:
    void Tell(const std::string& line);

    AdFill fill_;
    AdSimulation ads_{fill_};
    Engine* engine_ = nullptr;
    DesktopLinks links_;
    ClipboardShareSheet share_;
    bool panelOpen_ = false;
    int countdownFor_ = 0;
    float countdown_ = 0;
    std::string notice_;
    float noticeTime_ = 0;
};

}  // namespace kerbside
