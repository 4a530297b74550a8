#include "platform/headless/headless_ads_and_links.h"

#include "platform/engine/engine.h"

namespace kerbside {

HeadlessAdsAndLinks::HeadlessAdsAndLinks(const AdFill& fill)
    : ads_(fill),
      links_([this](const std::string& line) { Write(line); }),
      share_([this](const std::string& text) { clipboard_ = text; },
             [this](const std::string& line) { Write(line); }) {}

void HeadlessAdsAndLinks::Attach(Engine& engine) {
    engine_ = &engine;
    ServiceRegistry& services = engine.Services();
    services.Set<PrimaryAdNetwork>(&ads_.Primary());
    services.Set<VideoAdNetwork>(&ads_.Video());
    services.Set<ThirdAdNetwork>(&ads_.Third());
    services.Set<SystemLinks>(&links_);
    services.Set<ShareSheet>(&share_);
    // Links the engine is asked to open go the same way as the game's own.
    engine.App().urlHandler = [this](const std::string& url) { links_.OpenUrl(url); };
}

void HeadlessAdsAndLinks::Write(const std::string& line) {
    if (engine_) engine_->GetLog().Write(line);
}

}  // namespace kerbside
