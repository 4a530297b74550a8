/*
 * Connects the engine to simulated adverts, links and sharing, and draws the result over the game
 * with ImGui. Attach picks the recording links when a script supplied the advert fill, and the
 * real ones otherwise. DrawOverlay paints the banners, the front full-screen advert, the fill
 * panel and the latest notice, and reports a button press or a finished countdown back to the
 * simulation through End. Link and share messages arrive through Tell, which logs the line and
 * leaves it for DrawOverlay to show.
 */
#include "platform/desktop/desktop_services.h"

#include <SDL.h>
#include <imgui.h>

#include <cstdio>

#include "platform/adnet/outside_services.h"
#include "platform/engine/engine.h"

namespace kerbside {

namespace {
constexpr float kRewardedSeconds = 5.0f;
constexpr float kNoticeSeconds = 4.0f;
// A banner is as tall as this share of the screen.
constexpr float kBannerShare = 0.07f;
// Both name tables are indexed by enum values cast to int, so their order must match AdNetworkKind
// and AdFormat.
constexpr const char* kNetworkNames[] = {"Primary", "Video", "Third"};
constexpr const char* kFormatNames[] = {"banner", "interstitial", "rewarded"};
}  // namespace

// fill_ is declared before ads_ and so already exists when ads_ is built from it; keep that member
// order.
DesktopServices::DesktopServices(const AdFill* scriptFill)
    : scriptFill_(scriptFill),
      ads_(scriptFill ? *scriptFill : fill_),
      links_([this](const std::string& line) { Tell(line); }),
      recorded_([this](const std::string& line) { Tell(line); }),
      share_([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
             [this](const std::string& line) { Tell(line); }) {
    // Every network has fill until the player switches it off in the panel.
    for (int n = 0; n < 3; ++n)
        for (int f = 0; f < 3; ++f) fill_.SetReady(AdNetworkKind(n), AdFormat(f), true);
    // The player watches and closes adverts; a script's end as it says, on the next frame.
    ads_.SetEndOnNextFrame(Scripted());
}

void DesktopServices::Attach(Engine& engine) {
    engine_ = &engine;
    if (Scripted())
        AttachOutsideServices(engine, ads_, recorded_, share_);
    else
        AttachOutsideServices(engine, ads_, links_, share_);
}

// Until Attach has set the engine there is no log to write to, so the line goes to stderr.
void DesktopServices::Tell(const std::string& line) {
    if (engine_)
        engine_->GetLog().Write(line);
    else
        std::fprintf(stderr, "kerbside: %s\n", line.c_str());
    // A new line replaces the one on screen and restarts its time; notices are not queued.
    notice_ = line;
    noticeTime_ = kNoticeSeconds;
}

// The share is assigned, not added, so two banners at the same edge still reserve one strip of
// 0.07, about 50 pixels on a screen 720 high. DrawOverlay uses the same share, which keeps layout
// and drawing in step.
DesktopServices::BannerStrips DesktopServices::Strips() const {
    BannerStrips strips;
    // A half-width banner keeps the whole strip too: nothing is laid out beside it.
    for (const auto& banner : ads_.Primary().Banners())
        (banner.position == BannerViewPosition::Top ? strips.top : strips.bottom) = kBannerShare;
    return strips;
}

void DesktopServices::DrawOverlay(float width, float height, float realDelta) {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    // Banners sit over the scene's UI but under a full-screen advert.
    ImDrawList* banners = ImGui::GetBackgroundDrawList();
    const float w = width, h = height;
    const float bannerHeight = h * kBannerShare;

    for (const auto& banner : ads_.Primary().Banners()) {
        float top = banner.position == BannerViewPosition::Top ? 0 : h - bannerHeight;
        // A banner that is not Smart takes the middle half: from 320 to 960 on a screen 1280 wide.
        float left = banner.size == BannerViewSize::Smart ? 0 : w * 0.25f;
        float right = banner.size == BannerViewSize::Smart ? w : w * 0.75f;
        banners->AddRectFilled({left, top}, {right, top + bannerHeight}, IM_COL32(250, 250, 235, 235));
        banners->AddText({left + 12, top + bannerHeight * 0.35f}, IM_COL32(40, 40, 40, 255),
                         "Advert: Kerbside test banner");
    }

    // Rebuilt on every draw, so a button that has gone cannot still be reported as pressable.
    advertControls_.clear();
    // Reads the rectangle of the last ImGui item, so it must be called straight after the button
    // it describes.
    const auto shown = [this](const char* command) {
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        advertControls_.push_back({command, min.x, min.y, max.x - min.x, max.y - min.y});
    };
    const auto& showing = ads_.Showing();
    if (!showing.empty()) {
        // Only the front advert is drawn; others in the list wait their turn. This is a copy, so
        // its fields stay readable whatever End does to the list.
        const auto advert = showing.front();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({w, h});
        ImGui::SetNextWindowBgAlpha(0.92f);
        ImGui::Begin(
            "##advert", nullptr,
            ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        ImGui::SetCursorPos({w * 0.5f - 160, h * 0.4f});
        ImGui::Text("%s network %s advert", kNetworkNames[int(advert.network)],
                    kFormatNames[int(advert.format)]);
        if (advert.format == AdFormat::Rewarded) {
            // The countdown belongs to one advert id: a new id starts again at five seconds, while
            // the same id carries on from the frame before.
            if (countdownFor_ != advert.id) {
                countdownFor_ = advert.id;
                countdown_ = kRewardedSeconds;
            }
            countdown_ -= realDelta;
            ImGui::SetCursorPos({w * 0.5f - 160, h * 0.4f + 40});
            if (countdown_ > 0) {
                // Adding 0.49 makes the rounding go up in nearly every case: 4.2 s left becomes
                // 4.69 and shows as 5.
                ImGui::Text("Reward in %.0f s", double(countdown_) + 0.49);
                ImGui::SetCursorPos({w * 0.5f - 160, h * 0.4f + 80});
                if (ImGui::Button("Skip", {140, 40})) ads_.End(advert.id, RewardedOutcome::Skipped);
                shown("advert:skip");
            } else {
                // Running out of time ends the advert as Finished with no press, and no control is
                // listed for that frame.
                ads_.End(advert.id, RewardedOutcome::Finished);
            }
        } else {
            ImGui::SetCursorPos({w * 0.5f - 70, h * 0.4f + 50});
            if (ImGui::Button("Close", {140, 40})) ads_.End(advert.id, RewardedOutcome::Closed);
            shown("advert:close");
        }
        ImGui::End();
    }

    if (panelOpen_) {
        ImGui::SetNextWindowPos({20, 60}, ImGuiCond_FirstUseEver);
        ImGui::Begin("Advert networks (F2)", &panelOpen_, ImGuiWindowFlags_AlwaysAutoResize);
        for (int n = 0; n < 3; ++n) {
            ImGui::TextUnformatted(kNetworkNames[n]);
            for (int f = 0; f < 3; ++f) {
                bool ready = fill_.IsReady(AdNetworkKind(n), AdFormat(f));
                ImGui::SameLine();
                // ImGui hides what follows ## but keeps it in the widget's id, so "banner##0" and
                // "banner##1" look alike yet toggle separately.
                std::string label = std::string(kFormatNames[f]) + "##" + std::to_string(n);
                if (ImGui::Checkbox(label.c_str(), &ready))
                    fill_.SetReady(AdNetworkKind(n), AdFormat(f), ready);
            }
        }
        ImGui::End();
    }

    // The notice goes to the foreground list, which puts it above even a full-screen advert.
    if (noticeTime_ > 0) {
        noticeTime_ -= realDelta;
        ImVec2 size = ImGui::CalcTextSize(notice_.c_str());
        ImVec2 at{(w - size.x) * 0.5f, h * 0.12f};
        draw->AddRectFilled({at.x - 14, at.y - 10}, {at.x + size.x + 14, at.y + size.y + 10},
                            IM_COL32(20, 20, 20, 210), 8);
        draw->AddText(at, IM_COL32(255, 255, 255, 255), notice_.c_str());
    }
}

}  // namespace kerbside
