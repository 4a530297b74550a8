#pragma once

#include <string>

#include "platform/adnet/ad_fill.h"
#include "platform/adnet/ad_simulation.h"
#include "platform/os/clipboard_share_sheet.h"
#include "platform/os/recording_links.h"

namespace kerbside {

class Engine;

// What the headless driver gives the game for adverts, links and sharing: the simulated
// networks, links that are remembered instead of opened, and a share that goes to an in-memory
// clipboard as on the desktop. Must outlive the engine it is attached to.
class HeadlessAdsAndLinks {
public:
    explicit HeadlessAdsAndLinks(const AdFill& fill);
    HeadlessAdsAndLinks(const HeadlessAdsAndLinks&) = delete;
    HeadlessAdsAndLinks& operator=(const HeadlessAdsAndLinks&) = delete;

    // Before the first scene loads: registers the services; refused links and the share notice
    // go to the engine's log.
    void Attach(Engine& engine);
    // At the start of every frame, before the engine's: the networks answer.
    void BeginFrame() { ads_.Advance(); }

    AdSimulation& Ads() { return ads_; }
    const RecordingLinks& Links() const { return links_; }
    const std::string& Clipboard() const { return clipboard_; }

private:
    void Write(const std::string& line);

    AdSimulation ads_;
    Engine* engine_ = nullptr;
    RecordingLinks links_;
    ClipboardShareSheet share_;
    std::string clipboard_;
};

}  // namespace kerbside
