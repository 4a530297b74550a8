#pragma once

#include <string>
#include <vector>

#include "platform/adnet/ad_fill.h"
#include "platform/adnet/ad_simulation.h"
#include "platform/desktop/ui/shown_control.h"
#include "platform/os/clipboard_share_sheet.h"
#include "platform/os/desktop_links.h"
#include "platform/os/recording_links.h"

namespace kerbside {

class Engine;

// The outside world as the desktop game sees it: simulated advert networks that the player
// watches and closes, links opened by the system's default handler, and sharing through the
// clipboard. Must outlive the engine it is attached to.
//
// A script in the window brings its own advert fill: rewarded videos then end as the script
// says on the next frame, and links are remembered instead of opened, as in the headless driver.
class DesktopServices {
public:
    explicit DesktopServices(const AdFill* scriptFill = nullptr);
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    void Attach(Engine& engine);
    // Before each frame: the networks answer.
    void BeginFrame() { ads_.Advance(); }
    // Draws banners and full-screen adverts over the game, and the fill panel (F2). Call inside
    // an ImGui frame.
    void DrawOverlay(float width, float height, float realDelta);
    void TogglePanel() { panelOpen_ = !panelOpen_ && !Scripted(); }
    // The strips along the top and bottom edges that the banners shown take, as shares of the
    // screen's height: the scene's UI is laid out between them and the camera centres there.
    struct BannerStrips {
        float top = 0, bottom = 0;
    };
    BannerStrips Strips() const;

    AdSimulation& Ads() { return ads_; }
    // The full-screen advert's buttons as drawn last frame (advert:close, advert:skip); while one
    // is shown it covers everything else.
    const std::vector<ShownControl>& AdvertControls() const { return advertControls_; }
    bool Scripted() const { return scriptFill_ != nullptr; }
    // The addresses a script asked to open.
    const RecordingLinks& Recorded() const { return recorded_; }

private:
    void Tell(const std::string& line);

    AdFill fill_;
    const AdFill* scriptFill_;
    AdSimulation ads_;
    Engine* engine_ = nullptr;
    DesktopLinks links_;
    RecordingLinks recorded_;
    ClipboardShareSheet share_;
    bool panelOpen_ = false;
    int countdownFor_ = 0;
    float countdown_ = 0;
    std::vector<ShownControl> advertControls_;
    std::string notice_;
    float noticeTime_ = 0;
};

}  // namespace kerbside
