/*
 * Drives adverts over three networks that are looked up as engine services on every use, so each
 * path copes with a missing one. Awake claims the single live instance, shows the configured
 * banner, then preloads an interstitial and rewarded videos and subscribes to their notifications.
 * The show methods try what is ready and fall through to another network. Rewarded outcomes arrive
 * later through the handlers, which turn them into two static flags on GameManager. OnDestroy
 * undoes the subscriptions, because the listeners hold a plain pointer to this object.
 */
#include "services/ads_manager.h"

#include <sstream>
#include <type_traits>

#include "build_settings.h"
#include "platform/engine/singleton.h"
#include "state/game_manager.h"

namespace kerbside {

namespace {

// An absent object gives an empty Value, not false, so a reader sees either true or nothing.
Value Present(bool present) {
    return present ? Value(true) : Value();
}

}  // namespace

// Scripts and the inspector call the networks' notifications by name, as if the network had sent
// them to the live facade with nothing in them.
template <auto Handler>
void AdsManager::NotifyPrimary() {
    // With no live facade the call does nothing. The event arguments are value-initialised, and
    // the sender may be null, so a handler reached this way must not rely on either.
    if (AdsManager* ads = instance.Get()) (ads->*Handler)(ads->rewardBasedVideo, {});
}

// Handlers come in two shapes, and the right call is picked at compile time. Dismissed and closed
// take the location alone; failed and completed also take a second argument, which is
// value-initialised here, giving an empty error text or a reward of 0.
template <auto Handler>
void AdsManager::NotifyThird(std::string location) {
    AdsManager* ads = instance.Get();
    if (!ads) return;
    if constexpr (std::is_invocable_v<decltype(Handler), AdsManager&, const std::string&>)
        (ads->*Handler)(location);
    else
        (ads->*Handler)(location, {});
}

KERBSIDE_REFLECT(AdsManager, Behaviour) {
    KERBSIDE_FIELDS(BannerAdId, InterstitialAdId, RewardedVideoId, NimboAdId, Banner_Size, Banner_Position);
    // The network's objects read as true while there is one.
    t.Property("VordaBanner", ArgKind::Other, [](AdsManager& a) { return Present(a.VordaBanner != nullptr); })
        .Property("VordaInterstitial", ArgKind::Other,
                  [](AdsManager& a) { return Present(a.VordaInterstitial != nullptr); })
        .Property("rewardBasedVideo", ArgKind::Other,
                  [](AdsManager& a) { return Present(a.rewardBasedVideo != nullptr); });
    KERBSIDE_STATICS(instance);

    KERBSIDE_OPS(Instance, InitBannerAtTop, InitBannerAtBottom, InitSmartBannerAtTop, InitSmartBannerAtBottom,
                 ShowBannerAtTop, ShowBannerAtBottom, ShowSmartBannerAtTop, ShowSmartBannerAtBottom,
                 HideBanner, InitInterstitial, ShowInterstitial, ShowNimboAd, ShowRewardedVideoAd,
                 ShowNimboRewardedAd, InitNimbo, ShowMirelInterstitial, ShowRewardedAdMirel, HandleShowResult,
                 RequestRewardBasedVideo);
    // The notifications go through NotifyPrimary and NotifyThird, so they are named apart from them.
    t.Op("HandleRewardBasedVideoLoaded", &NotifyPrimary<&AdsManager::HandleRewardBasedVideoLoaded>)
        .Op("HandleRewardBasedVideoFailedToLoad",
            &NotifyPrimary<&AdsManager::HandleRewardBasedVideoFailedToLoad>)
        .Op("HandleRewardBasedVideoOpened", &NotifyPrimary<&AdsManager::HandleRewardBasedVideoOpened>)
        .Op("HandleRewardBasedVideoStarted", &NotifyPrimary<&AdsManager::HandleRewardBasedVideoStarted>)
        .Op("HandleRewardBasedVideoRewarded", &NotifyPrimary<&AdsManager::HandleRewardBasedVideoRewarded>)
        .Op("HandleRewardBasedVideoClosed", &NotifyPrimary<&AdsManager::HandleRewardBasedVideoClosed>)
        .Op("HandleRewardBasedVideoLeftApplication",
            &NotifyPrimary<&AdsManager::HandleRewardBasedVideoLeftApplication>);
    // The third network's, by location.
    t.Op("HandleMirelRewardedVideoFailedToLoad",
         &NotifyThird<&AdsManager::HandleMirelRewardedVideoFailedToLoad>)
        .Op("HandleMirelRewardedVideoCompleted", &NotifyThird<&AdsManager::HandleMirelRewardedVideoCompleted>)
        .Op("HandleMirelRewardedVideoDismissed", &NotifyThird<&AdsManager::HandleMirelRewardedVideoDismissed>)
        .Op("HandleMirelRewardedVideoClosed", &NotifyThird<&AdsManager::HandleMirelRewardedVideoClosed>);
}

AdsManager* AdsManager::Instance() {
    return Singleton<AdsManager>::Instance(instance, "AdsManager");
}

// The order matters. The primary network is initialised before anything is requested from it, and
// rewardBasedVideo is set before the two calls that read it, since both skip the primary video
// while it is null. Listening comes before the request so that a notification raised during
// loading is not missed.
void AdsManager::Awake() {
    // An object that fails to claim the instance stops here, so it requests no adverts and
    // registers no listeners. Its OnDestroy then finds an empty list.
    if (!Singleton<AdsManager>::Claim(*this, instance)) return;
    if (PrimaryAdNetwork* primary = Primary()) primary->Initialize(build_settings::kPrimaryAppId);

    if (Banner_Size == BannerSize::Smart && Banner_Position == BannerAt::Top) {
        GetLog().Write("smart top");
        ShowSmartBannerAtTop();
    } else if (Banner_Size == BannerSize::Smart && Banner_Position == BannerAt::Bottom) {
        GetLog().Write("smart Bottom");
        ShowSmartBannerAtBottom();
    } else if (Banner_Size == BannerSize::Simple && Banner_Position == BannerAt::Top) {
        GetLog().Write("Simple top");
        ShowBannerAtTop();
    } else if (Banner_Size == BannerSize::Simple && Banner_Position == BannerAt::Bottom) {
        GetLog().Write("Simple Bottom");
        ShowBannerAtBottom();
    }

    InitInterstitial();
    InitNimbo();
    if (PrimaryAdNetwork* primary = Primary()) rewardBasedVideo = &primary->RewardedVideo();
    ListenToRewardedVideos();
    RequestRewardBasedVideo();
    if (ThirdAdNetwork* third = Third()) {
        third->CacheInterstitial(kMirelLocation);
        // Nothing else would ever cache the third network's rewarded video.
        third->CacheRewardedVideo(kMirelLocation);
    }
}

// Each entry removes one listener. Without this a later notification would call into a destroyed
// object. Clearing the list keeps a removal from running twice.
void AdsManager::OnDestroy() {
    for (auto& stop : stopListening_) stop();
    stopListening_.clear();
}

void AdsManager::ListenToRewardedVideos() {
    if (PrimaryRewardedVideo* video = rewardBasedVideo) {
        // The notifications carry different argument types, so the lambda is generic: it registers
        // the given handler and stores the matching removal. The removal holds the notification by
        // reference and the id by value, so the network's video object must still exist when
        // OnDestroy runs.
        auto listen = [&](auto& notification, auto handler) {
            int id = notification.Add([this, handler](PrimaryRewardedVideo* sender, const auto& args) {
                (this->*handler)(sender, args);
            });
            stopListening_.push_back([&notification, id] { notification.Remove(id); });
        };
        listen(video->OnAdLoaded, &AdsManager::HandleRewardBasedVideoLoaded);
        listen(video->OnAdFailedToLoad, &AdsManager::HandleRewardBasedVideoFailedToLoad);
        listen(video->OnAdOpening, &AdsManager::HandleRewardBasedVideoOpened);
        listen(video->OnAdStarted, &AdsManager::HandleRewardBasedVideoStarted);
        listen(video->OnAdRewarded, &AdsManager::HandleRewardBasedVideoRewarded);
        listen(video->OnAdClosed, &AdsManager::HandleRewardBasedVideoClosed);
        listen(video->OnAdLeavingApplication, &AdsManager::HandleRewardBasedVideoLeftApplication);
    }
    if (ThirdAdNetwork* third = Third()) {
        // Here the listener is already added by the time keep is called; keep only stores its
        // removal. As above, the notification is held by reference, so the network has to outlive
        // this object.
        auto keep = [&](auto& notification, int id) {
            stopListening_.push_back([&notification, id] { notification.Remove(id); });
        };
        keep(third->DidFailToLoadRewardedVideo,
             third->DidFailToLoadRewardedVideo.Add(
                 [this](const std::string& location, const std::string& error) {
                     HandleMirelRewardedVideoFailedToLoad(location, error);
                 }));
        keep(third->DidCompleteRewardedVideo,
             third->DidCompleteRewardedVideo.Add([this](const std::string& location, int reward) {
                 HandleMirelRewardedVideoCompleted(location, reward);
             }));
        keep(third->DidDismissRewardedVideo,
             third->DidDismissRewardedVideo.Add(
                 [this](const std::string& location) { HandleMirelRewardedVideoDismissed(location); }));
        keep(third->DidCloseRewardedVideo,
             third->DidCloseRewardedVideo.Add(
                 [this](const std::string& location) { HandleMirelRewardedVideoClosed(location); }));
    }
}

// Banners

void AdsManager::InitBanner(BannerViewSize size, BannerViewPosition position) {
    // With no primary network VordaBanner is left as it was, which is why the show methods test it
    // before use. It stays null if no banner was ever made.
    PrimaryAdNetwork* primary = Primary();
    if (!primary) return;
    VordaBanner = primary->CreateBanner(BannerAdId, size, position);
    VordaBanner->LoadAd(AdRequest{});
}

void AdsManager::InitBannerAtTop() {
    InitBanner(BannerViewSize::Standard, BannerViewPosition::Top);
}
void AdsManager::InitBannerAtBottom() {
    InitBanner(BannerViewSize::Standard, BannerViewPosition::Bottom);
}
void AdsManager::InitSmartBannerAtTop() {
    InitBanner(BannerViewSize::Smart, BannerViewPosition::Top);
}
void AdsManager::InitSmartBannerAtBottom() {
    InitBanner(BannerViewSize::Smart, BannerViewPosition::Bottom);
}

void AdsManager::ShowBannerAtTop() {
    InitBannerAtTop();
    if (VordaBanner) VordaBanner->Show();
}

void AdsManager::ShowBannerAtBottom() {
    InitBannerAtBottom();
    if (VordaBanner) VordaBanner->Show();
}

void AdsManager::ShowSmartBannerAtTop() {
    InitSmartBannerAtTop();
    if (VordaBanner) VordaBanner->Show();
}

void AdsManager::ShowSmartBannerAtBottom() {
    InitSmartBannerAtBottom();
    if (VordaBanner) VordaBanner->Show();
}

// The reset after Destroy makes a second call return at the first line, and makes the reflected
// VordaBanner property read as empty.
void AdsManager::HideBanner() {
    if (!VordaBanner) return;
    VordaBanner->Hide();
    VordaBanner->Destroy();
    VordaBanner.reset();
}

// Interstitials

void AdsManager::InitInterstitial() {
    // The new interstitial replaces the old one even if that one had loaded, so callers show a
    // loaded advert before calling this.
    PrimaryAdNetwork* primary = Primary();
    if (!primary) return;
    VordaInterstitial = primary->CreateInterstitial(InterstitialAdId);
    VordaInterstitial->LoadAd(AdRequest{});
}

bool AdsManager::InterstitialLoaded() const {
    return VordaInterstitial && VordaInterstitial->IsLoaded();
}

// Asks with the same argument that the Show calls after it pass, so the answer applies to the
// advert they show. A true result also means Video() was not null, which is why those calls use it
// unchecked.
bool AdsManager::NimboReady() {
    VideoAdNetwork* video = Video();
    return video && video->IsReady("");
}

// Tries the loaded primary interstitial, then up to two new requests, then the video network, then
// the third network. If none has anything ready, nothing is shown and no flag is raised.
void AdsManager::ShowInterstitial() {
    if (InterstitialLoaded()) {
        VordaInterstitial->Show();
    } else {
        // Two more requests, in case one fills at once.
        InitInterstitial();
        if (!InterstitialLoaded()) InitInterstitial();
        if (InterstitialLoaded()) {
            VordaInterstitial->Show();
        } else if (NimboReady()) {
            Video()->Show("");
        } else if (ThirdAdNetwork* third = Third()) {
            // The second check is needed because caching may not finish at once; the advert is
            // shown now only if it is already there.
            if (!third->HasInterstitial(kMirelLocation)) third->CacheInterstitial(kMirelLocation);
            if (third->HasInterstitial(kMirelLocation)) third->ShowInterstitial(kMirelLocation);
        }
    }
    // A fresh one loads for the next call.
    InitInterstitial();
}

// Tries the video network, then the primary interstitial, and last a rewarded video. That last
// step can raise the GameManager flags, which the first two do not.
void AdsManager::ShowNimboAd() {
    if (NimboReady()) {
        Video()->Show("");
        return;
    }
    if (InterstitialLoaded()) {
        VordaInterstitial->Show();
        return;
    }
    ShowRewardedVideoAd();
    // Reached only when neither of the first two was ready, so this gives a video network that is
    // not yet initialised another chance before the next call.
    InitNimbo();
}

void AdsManager::ShowMirelInterstitial() {
    ThirdAdNetwork* third = Third();
    if (third && third->HasInterstitial(kMirelLocation))
        third->ShowInterstitial(kMirelLocation);
    else if (InterstitialLoaded())
        VordaInterstitial->Show();
    else if (NimboReady())
        Video()->Show("");
    // Runs whichever advert was shown, and also when none was, so the third network has one
    // requested for the next call.
    if (third) third->CacheInterstitial(kMirelLocation);
}

void AdsManager::InitNimbo() {
    VideoAdNetwork* video = Video();
    // The check makes repeated calls harmless: a network that is already initialised is left
    // alone.
    if (video && !video->IsInitialized()) video->Initialize(NimboAdId);
}

// Rewarded videos

void AdsManager::ShowRewardedVideoAd() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded())
        rewardBasedVideo->Show();
    else
        ShowNimboRewardedAd();
    // Requests the next video on both paths. Unlike banners and interstitials, the primary
    // network's rewarded video is one object that is loaded again, so its listeners stay valid.
    RequestRewardBasedVideo();
}

void AdsManager::ShowNimboRewardedAd() {
    VideoAdNetwork* video = Video();
    if (!video) return;
    // The result can come long after this method returns, so the callback holds a Ref and drops
    // the result if the facade has gone.
    Ref<AdsManager> self(this);
    video->Show(kNimboRewardedPlacement, [self](ShowResult result) {
        if (AdsManager* ads = self.Get()) ads->HandleShowResult(result);
    });
}

void AdsManager::ShowRewardedAdMirel() {
    ThirdAdNetwork* third = Third();
    if (third && third->HasRewardedVideo(kMirelLocation)) {
        // Cleared before the show, so a completion left over from an earlier video cannot hide a
        // dismissal of this one.
        mirelPaidOut_ = false;
        third->ShowRewardedVideo(kMirelLocation);
        third->CacheRewardedVideo(kMirelLocation);
    } else {
        // Falls back to the primary network's video, and from there to the video network's.
        ShowRewardedVideoAd();
    }
}

void AdsManager::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) {
        Primary();  // says what is missing
        return;
    }
    rewardBasedVideo->LoadAd(AdRequest{}, RewardedVideoId);
}

// Results

void AdsManager::HandleRewardBasedVideoLoaded(PrimaryRewardedVideo*, const AdEventArgs&) {}
void AdsManager::HandleRewardBasedVideoFailedToLoad(PrimaryRewardedVideo*, const AdEventArgs&) {}
void AdsManager::HandleRewardBasedVideoOpened(PrimaryRewardedVideo*, const AdEventArgs&) {}
void AdsManager::HandleRewardBasedVideoStarted(PrimaryRewardedVideo*, const AdEventArgs&) {}
void AdsManager::HandleRewardBasedVideoClosed(PrimaryRewardedVideo*, const AdEventArgs&) {}
void AdsManager::HandleRewardBasedVideoLeftApplication(PrimaryRewardedVideo*, const AdEventArgs&) {}

void AdsManager::HandleRewardBasedVideoRewarded(PrimaryRewardedVideo*, const AdReward& reward) {
    // The game pays its own reward; the network's amount is only logged.
    std::ostringstream line;
    line << "User rewarded with: " << reward.amount << " " << reward.type;
    GetLog().Write(line.str());
    GameManager::IsAdWatch = true;
}

// Three results become two flags: only a finished video counts as watched, while a skipped one is
// reported just like a failed one.
void AdsManager::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            GetLog().Write("The ad was successfully shown.");
            GameManager::IsAdWatch = true;
            break;
        case ShowResult::Skipped:
            GetLog().Write("The ad was skipped before reaching the end.");
            GameManager::IsAdNotAvailable = true;
            break;
        case ShowResult::Failed:
            GetLog().Write("The ad failed to be shown.");
            GameManager::IsAdNotAvailable = true;
            break;
    }
}

void AdsManager::HandleMirelRewardedVideoFailedToLoad(const std::string&, const std::string&) {
    GameManager::IsAdNotAvailable = true;
}

// Completion comes before the dismissal and close. A video watched to the end sets IsAdWatch here,
// and the later two then see mirelPaidOut_ and raise nothing. One dismissed early never gets here,
// so they set IsAdNotAvailable.
void AdsManager::HandleMirelRewardedVideoCompleted(const std::string&, int) {
    mirelPaidOut_ = true;
    GameManager::IsAdWatch = true;
}

// Leaves mirelPaidOut_ set, because the close that follows still needs to read it; the close
// handler clears it.
void AdsManager::HandleMirelRewardedVideoDismissed(const std::string&) {
    if (!mirelPaidOut_) GameManager::IsAdNotAvailable = true;
}

void AdsManager::HandleMirelRewardedVideoClosed(const std::string&) {
    if (!mirelPaidOut_) GameManager::IsAdNotAvailable = true;
    mirelPaidOut_ = false;  // the video is over
}

// Networks

PrimaryAdNetwork* AdsManager::Primary() const {
    // Looked up afresh on each call, so a missing network adds a log line every time it is asked
    // for. Callers must test the result.
    auto* network = GetEngine().Services().Get<PrimaryAdNetwork>();
    if (!network) GetLog().Write("AdsManager: no primary advert network");
    return network;
}

VideoAdNetwork* AdsManager::Video() const {
    auto* network = GetEngine().Services().Get<VideoAdNetwork>();
    if (!network) GetLog().Write("AdsManager: no video advert network");
    return network;
}

ThirdAdNetwork* AdsManager::Third() const {
    auto* network = GetEngine().Services().Get<ThirdAdNetwork>();
    if (!network) GetLog().Write("AdsManager: no third advert network");
    return network;
}

}  // namespace kerbside
