/*
 * Connects the simulated adverts, recorded links and in-memory clipboard to an engine, sending
 * their notices to its log.
 */
#include "platform/headless/headless_ads_and_links.h"

#include "platform/adnet/outside_services.h"
#include "platform/engine/engine.h"

namespace kerbside {

HeadlessAdsAndLinks::HeadlessAdsAndLinks(const AdFill& fill)
    : ads_(fill),
      links_([this](const std::string& line) { Write(line); }),
      share_([this](const std::string& text) { clipboard_ = text; },
             [this](const std::string& line) { Write(line); }) {}

void HeadlessAdsAndLinks::Attach(Engine& engine) {
    engine_ = &engine;
    AttachOutsideServices(engine, ads_, links_, share_);
}

void HeadlessAdsAndLinks::Write(const std::string& line) {
    // The callbacks exist from construction, before Attach sets an engine; a line written until
    // then is dropped.
    if (engine_) engine_->GetLog().Write(line);
}

}  // namespace kerbside
