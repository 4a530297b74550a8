/*
 * Plays the part of an advert network for banners, interstitials and a rewarded video. A load is
 * counted at once, but its answer is queued through AdSimulation::Later and looks at the fill only
 * when it runs. A banner is on screen once it is both shown and loaded, in either order, and live_
 * holds the shown ones for Banners() to report. An interstitial or rewarded video holds one loaded
 * advert, which Show uses up before handing over to Present. The rewarded video is a single object
 * that reports through its notifications.
 */
#include "platform/adnet/simulated_primary_network.h"

#include <algorithm>

#include "platform/adnet/ad_simulation.h"

namespace kerbside {

class SimulatedPrimaryNetwork::Banner final : public PrimaryBannerView,
                                              public std::enable_shared_from_this<Banner> {
public:
    Banner(SimulatedPrimaryNetwork& network, BannerViewSize size, BannerViewPosition position)
        : network_(network), size_(size), position_(position) {}

    void LoadAd(const AdRequest&) override {
        if (destroyed_) return;
        AdSimulation& sim = network_.simulation_;
        sim.CountLoad(AdNetworkKind::Primary, AdFormat::Banner);
        // The weak reference keeps a pending load from holding a dropped banner alive, and
        // destroyed_ is tested again because Destroy may come between request and answer. Without
        // fill the banner stays as it was until another LoadAd.
        sim.Later([weak = weak_from_this(), &sim] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            if (sim.Fill().IsReady(AdNetworkKind::Primary, AdFormat::Banner)) self->Loaded();
        });
    }
    void Show() override {
        if (destroyed_ || shown_) return;
        shown_ = true;
        network_.live_.push_back(shared_from_this());
        // Show and Loaded each count the banner only if the other has already happened, so the
        // first appearance counts once in either order. Hiding a loaded banner and showing it
        // again counts once more.
        if (loaded_) network_.simulation_.CountShown(AdNetworkKind::Primary, AdFormat::Banner);
    }
    void Hide() override { TakeDown(); }
    void Destroy() override {
        // Set even when the banner is not shown and TakeDown has nothing to do, so that later
        // LoadAd and Show calls return early.
        destroyed_ = true;
        TakeDown();
    }

    bool OnScreen() const { return shown_ && loaded_; }
    BannerOnScreen Place() const { return {size_, position_}; }

private:
    void Loaded() {
        // A repeated load that is filled must not count a banner already on screen again.
        if (loaded_) return;
        loaded_ = true;
        if (shown_) network_.simulation_.CountShown(AdNetworkKind::Primary, AdFormat::Banner);
    }
    void TakeDown() {
        if (!shown_) return;
        shown_ = false;
        auto self = shared_from_this();  // the list may hold the last reference
        std::erase(network_.live_, self);
    }

    SimulatedPrimaryNetwork& network_;
    BannerViewSize size_;
    BannerViewPosition position_;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SimulatedPrimaryNetwork::Interstitial final : public PrimaryInterstitial,
                                                    public std::enable_shared_from_this<Interstitial> {
public:
    explicit Interstitial(AdSimulation& sim) : sim_(sim) {}

    void LoadAd(const AdRequest&) override {
        sim_.CountLoad(AdNetworkKind::Primary, AdFormat::Interstitial);
        // An answer without fill raises nothing and leaves loaded_ unchanged, so callers learn the
        // result by polling IsLoaded.
        sim_.Later([weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->sim_.Fill().IsReady(AdNetworkKind::Primary, AdFormat::Interstitial))
                self->loaded_ = true;
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        loaded_ = false;
        sim_.Present(AdNetworkKind::Primary, AdFormat::Interstitial, {});
    }

private:
    AdSimulation& sim_;
    bool loaded_ = false;
};

class SimulatedPrimaryNetwork::Video final : public PrimaryRewardedVideo {
public:
    explicit Video(AdSimulation& sim) : sim_(sim) {}

    void LoadAd(const AdRequest&, const std::string& unitId) override {
        unitId_ = unitId;
        sim_.CountLoad(AdNetworkKind::Primary, AdFormat::Rewarded);
        // Captures this directly, since the network owns the video through video_; the network
        // must outlive the queued answer.
        sim_.Later([this] {
            if (sim_.Fill().IsReady(AdNetworkKind::Primary, AdFormat::Rewarded)) {
                // Set before the notification so that a handler of OnAdLoaded can call Show
                // straight away.
                loaded_ = true;
                OnAdLoaded.Raise(this, {});
            } else {
                OnAdFailedToLoad.Raise(this, {"No fill"});
            }
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        loaded_ = false;
        sim_.Present(AdNetworkKind::Primary, AdFormat::Rewarded,
                     [this](RewardedOutcome outcome) { Ended(outcome); });
    }

private:
    // Raises the whole sequence in one go once the outcome is known: Finished gives opening,
    // started, rewarded, closed; Skipped or Closed leaves out rewarded.
    void Ended(RewardedOutcome outcome) {
        OnAdOpening.Raise(this, {});
        // A video that cannot play opens and closes without starting.
        if (outcome != RewardedOutcome::Failed) OnAdStarted.Raise(this, {});
        if (outcome == RewardedOutcome::Finished) OnAdRewarded.Raise(this, kReward);
        OnAdClosed.Raise(this, {});
    }

    AdSimulation& sim_;
    std::string unitId_;
    bool loaded_ = false;
};

SimulatedPrimaryNetwork::SimulatedPrimaryNetwork(AdSimulation& simulation)
    : simulation_(simulation), video_(std::make_unique<Video>(simulation)) {}

// Defined here because deleting the unique_ptr needs the complete Video type, which the header
// only declares.
SimulatedPrimaryNetwork::~SimulatedPrimaryNetwork() = default;

std::shared_ptr<PrimaryBannerView> SimulatedPrimaryNetwork::CreateBanner(const std::string&,
                                                                         BannerViewSize size,
                                                                         BannerViewPosition position) {
    return std::make_shared<Banner>(*this, size, position);
}

std::shared_ptr<PrimaryInterstitial> SimulatedPrimaryNetwork::CreateInterstitial(const std::string&) {
    return std::make_shared<Interstitial>(simulation_);
}

PrimaryRewardedVideo& SimulatedPrimaryNetwork::RewardedVideo() {
    return *video_;
}

// Show appends to live_, so a banner hidden and shown again moves to the end of this list.
std::vector<BannerOnScreen> SimulatedPrimaryNetwork::Banners() const {
    std::vector<BannerOnScreen> out;
    for (const auto& banner : live_)
        if (banner->OnScreen()) out.push_back(banner->Place());
    return out;
}

}  // namespace kerbside
