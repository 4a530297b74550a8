#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/adnet/primary_ad_network.h"
#include "platform/adnet/third_ad_network.h"
#include "platform/adnet/video_ad_network.h"
#include "platform/engine/behaviour.h"

namespace kerbside {

// The game's one way to adverts, over three networks: the primary one (banners, interstitials,
// rewarded videos), the video one (placements) and the third one (named locations). Each show
// falls back to the next network with something ready and returns at once; rewarded results
// come back only as GameManager.IsAdWatch and GameManager.IsAdNotAvailable. Lives for the run.
class AdsManager : public Behaviour {
    KERBSIDE_TYPE(AdsManager)
public:
    enum class BannerSize { Smart = 0, Simple = 1 };
    enum class BannerAt { Top = 0, Bottom = 1 };

    static constexpr const char* kMirelLocation = "Home Screen";
    static constexpr const char* kNimboRewardedPlacement = "rewardedVideo";

    std::string BannerAdId;
    std::string InterstitialAdId;
    std::string RewardedVideoId;
    std::string NimboAdId;
    BannerSize Banner_Size = BannerSize::Smart;
    BannerAt Banner_Position = BannerAt::Top;
    // Replaced by every banner show; the one before stays on screen until it is hidden.
    std::shared_ptr<PrimaryBannerView> VordaBanner;
    // Replaced by every interstitial request.
    std::shared_ptr<PrimaryInterstitial> VordaInterstitial;
    PrimaryRewardedVideo* rewardBasedVideo = nullptr;

    static AdsManager* Instance();

    void InitBannerAtTop();
    void InitBannerAtBottom();
    void InitSmartBannerAtTop();
    void InitSmartBannerAtBottom();
    void ShowBannerAtTop();
    void ShowBannerAtBottom();
    void ShowSmartBannerAtTop();
    void ShowSmartBannerAtBottom();
    void HideBanner();

    void InitInterstitial();
    void ShowInterstitial();
    void ShowNimboAd();
    void ShowRewardedVideoAd();
    void ShowNimboRewardedAd();
    void InitNimbo();
    void ShowMirelInterstitial();
    void ShowRewardedAdMirel();

    // The primary network's rewarded-video notifications; only the reward raises a flag.
    void HandleRewardBasedVideoLoaded(PrimaryRewardedVideo* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(PrimaryRewardedVideo* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoOpened(PrimaryRewardedVideo* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoStarted(PrimaryRewardedVideo* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(PrimaryRewardedVideo* sender, const AdReward& reward);
    void HandleRewardBasedVideoClosed(PrimaryRewardedVideo* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(PrimaryRewardedVideo* sender, const AdEventArgs& args);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleShowResult(ShowResult result);
    void RequestRewardBasedVideo();

    // The third network's rewarded-video notifications.
    void HandleMirelRewardedVideoFailedToLoad(const std::string& location, const std::string& error);
    void HandleMirelRewardedVideoCompleted(const std::string& location, int reward);
    void HandleMirelRewardedVideoDismissed(const std::string& location);
    void HandleMirelRewardedVideoClosed(const std::string& location);

    template <auto Handler>
    static void NotifyPrimary();
    template <auto Handler>
    static void NotifyThird(std::string location);

    void InitBanner(BannerViewSize size, BannerViewPosition position);
    bool InterstitialLoaded() const;
    bool NimboReady();
    void ListenToRewardedVideos();
    // The networks the driver provides; null, and a log line, when one is missing.
    PrimaryAdNetwork* Primary() const;
    VideoAdNetwork* Video() const;
    ThirdAdNetwork* Third() const;

    static inline Ref<AdsManager> instance;
    // Undo the listener registrations when this facade goes.
    std::vector<std::function<void()>> stopListening_;
    // The third network's current video was watched to the end: the dismissal and close that
    // follow are not a failure.
    bool mirelPaidOut_ = false;
};

KERBSIDE_ENUM_RANGE(AdsManager::BannerSize, Smart, Simple);
KERBSIDE_ENUM_RANGE(AdsManager::BannerAt, Top, Bottom);

}  // namespace kerbside
