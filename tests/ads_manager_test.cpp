/*
 * Tests the AdsManager facade inside an Engine with a menu-like scene. The fixture sets the
 * networks as services before the first scene loads, then drives frames in which the simulation
 * answers before the engine runs. The fallback tests set the fill, start, let one frame answer the
 * loads made at creation, and compare the show and load counts around a single call. Two
 * hand-written networks step in where a load must fill within the call or cache requests are
 * counted. Each new start first takes down the engine, the simulation and the statics, in that
 * order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "build_settings.h"
#include "platform/adnet/ad_simulation.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"
#include "services/ads_manager.h"
#include "state/game_manager.h"

namespace kerbside::testing {
namespace {

// The third network's location; ScriptedThird checks that interstitials are cached for this one.
constexpr const char* kHome = "Home Screen";

// A primary network whose interstitials fill at once on a chosen load request, for the retries
// of ShowInterstitial, which the simulation (answering a frame later) never fills.
class InstantPrimary final : public PrimaryAdNetwork {
public:
    int fillOnLoad = 0;  // the n-th interstitial load (1-based) fills; 0: none does
    int interstitialLoads = 0;
    int interstitialShows = 0;

    void Initialize(const std::string&) override {}
    std::shared_ptr<PrimaryBannerView> CreateBanner(const std::string&, BannerViewSize,
                                                    BannerViewPosition) override {
        // A banner that does nothing rather than a null one, so the facade has an object to call.
        return std::make_shared<NoBanner>();
    }
    std::shared_ptr<PrimaryInterstitial> CreateInterstitial(const std::string&) override {
        // Each creation gives a new, unloaded interstitial, but the counts live in the network, so
        // fillOnLoad counts across all of them.
        return std::make_shared<Interstitial>(*this);
    }
    PrimaryRewardedVideo& RewardedVideo() override { return video_; }

private:
    struct NoBanner final : PrimaryBannerView {
        void LoadAd(const AdRequest&) override {}
        void Show() override {}
        void Hide() override {}
        void Destroy() override {}
    };
    struct Interstitial final : PrimaryInterstitial {
        explicit Interstitial(InstantPrimary& n) : network(n) {}
        // The count goes up before it is compared. With fillOnLoad 3, loads 1 and 2 leave their
        // interstitial empty, load 3 fills it, and a fourth load on the same object would empty it
        // again. With 0 nothing matches, as the first load is already 1.
        void LoadAd(const AdRequest&) override { loaded = ++network.interstitialLoads == network.fillOnLoad; }
        bool IsLoaded() const override { return loaded; }
        void Show() override {
            // Only a loaded interstitial counts as shown, and showing uses it up.
            if (loaded) ++network.interstitialShows;
            loaded = false;
        }
        // The network must outlive its interstitials, which write their counts into it.
        InstantPrimary& network;
        bool loaded = false;
    };
    struct NoVideo final : PrimaryRewardedVideo {
        void LoadAd(const AdRequest&, const std::string&) override {}
        bool IsLoaded() const override { return false; }
        void Show() override {}
    };
    NoVideo video_;
};

// A third network that answers "has" as told and counts what it is asked to cache.
class ScriptedThird final : public ThirdAdNetwork {
public:
    // Stays as the test sets it: neither a cache request nor a show changes it.
    bool hasInterstitial = false;
    int interstitialCaches = 0;
    int interstitialShows = 0;

    void CacheInterstitial(const std::string& location) override {
        EXPECT_EQ(location, kHome);
        ++interstitialCaches;
    }
    bool HasInterstitial(const std::string&) const override { return hasInterstitial; }
    void ShowInterstitial(const std::string&) override { ++interstitialShows; }
    void CacheRewardedVideo(const std::string&) override {}
    // Never has a rewarded video, so only the interstitial order can be tested with this network.
    bool HasRewardedVideo(const std::string&) const override { return false; }
    void ShowRewardedVideo(const std::string&) override {}
};

// The fill of one test case. Banners are left out; tests that want one write to fill_ themselves.
// The order of the fields matters, as cases name them with designated initialisers, which must
// follow it, or list them by position.
struct Fill {
    bool primaryInterstitial = false, primaryRewarded = false;
    bool videoInterstitial = false, videoRewarded = false;
    bool thirdInterstitial = false, thirdRewarded = false;
};

// The menu's facade on the simulated networks (or stand-ins for some of them), on a memory store.
class AdsTest : public ::testing::Test {
public:
    void SetUp() override { RegisterGameTypes(); }
    // The engine goes first: its facade still has listeners on the simulation's networks and takes
    // them off as it goes. The statics follow once no object is left to use them. It may run twice
    // in a row, since resetting an empty pointer does nothing; Start and some tests call it before
    // the test framework does.
    void TearDown() override {
        engine_.reset();
        sim_.reset();
        TypeRegistry::ResetStatics();
    }

    // Writes all six flags, the false ones too, so nothing of the previous case's fill remains.
    // Banner fill stays as it was.
    void SetFill(const Fill& f) {
        fill_.SetReady(AdNetworkKind::Primary, AdFormat::Interstitial, f.primaryInterstitial);
        fill_.SetReady(AdNetworkKind::Primary, AdFormat::Rewarded, f.primaryRewarded);
        fill_.SetReady(AdNetworkKind::Video, AdFormat::Interstitial, f.videoInterstitial);
        fill_.SetReady(AdNetworkKind::Video, AdFormat::Rewarded, f.videoRewarded);
        fill_.SetReady(AdNetworkKind::Third, AdFormat::Interstitial, f.thirdInterstitial);
        fill_.SetReady(AdNetworkKind::Third, AdFormat::Rewarded, f.thirdRewarded);
    }

    // Loads the menu-like scene; with `withNetworks` false the driver gives no networks.
    void Start(bool withNetworks = true) {
        // A test may start once per case, so the last engine, simulation and statics go first. The
        // fill, the store and the banner settings stay; set them before the call.
        TearDown();
        sim_ = std::make_unique<AdSimulation>(fill_);
        // Both scenes are built alike, so loading either one brings another AdsManager.
        auto build = [this](Engine& e) {
            e.CreateObject("GameManager").AddComponent<GameManager>();
            auto& ads = e.CreateObject("AdsManager").AddComponent<AdsManager>();
            // The fields can be set only once the component exists, so the facade has to read them
            // after this function has filled them in.
            ads.BannerAdId = "banner-unit";
            ads.InterstitialAdId = "interstitial-unit";
            ads.RewardedVideoId = "rewarded-unit";
            ads.NimboAdId = "1234567";
            ads.Banner_Size = bannerSize_;
            ads.Banner_Position = bannerAt_;
        };
        engine_ = std::make_unique<Engine>(
            store_, std::vector<SceneDefinition>{{"Sample", build}, {"MAINSCENE", build}});
        if (withNetworks) {
            // This must come before the first scene loads, because the facade asks its networks
            // for adverts while it is created.
            ServiceRegistry& services = engine_->Services();
            // The cast brings both branches to the interface pointer under which the service is
            // set.
            services.Set<PrimaryAdNetwork>(primary_ ? static_cast<PrimaryAdNetwork*>(primary_)
                                                    : &sim_->Primary());
            services.Set<VideoAdNetwork>(&sim_->Video());
            services.Set<ThirdAdNetwork>(third_ ? static_cast<ThirdAdNetwork*>(third_) : &sim_->Third());
        }
        engine_->LoadFirstScene();
    }

    // The simulation advances first, so a request made before the call is answered before the
    // engine's frame runs. One frame is enough for the loads made at creation. Needs a Start
    // before it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            sim_->Advance();
            engine_->RunFrame(1.0 / 60.0);
        }
    }

    // Dereferences the instance, so it is for use only after Start and while the engine lives.
    AdsManager& Ads() { return *AdsManager::Instance(); }
    int Shown(AdNetworkKind n, AdFormat f) const { return sim_->Shown(n, f); }
    int Loads(AdNetworkKind n, AdFormat f) const { return sim_->LoadRequests(n, f); }
    // What showed, as "network format" words; empty when nothing did.
    std::vector<std::string> ShownSince(const int (&before)[3][3]) const {
        // The names are picked by enum value, so they must stand in the order of AdNetworkKind and
        // AdFormat.
        static const char* networks[] = {"primary", "video", "third"};
        static const char* formats[] = {"banner", "interstitial", "rewarded"};
        std::vector<std::string> out;
        // One entry per show: a count that went from 1 to 3 gives two. Entries are sorted by
        // network and then format, so they do not tell which came first in time.
        for (int n = 0; n < 3; ++n)
            for (int f = 0; f < 3; ++f)
                for (int k = before[n][f]; k < sim_->Shown(AdNetworkKind(n), AdFormat(f)); ++k)
                    out.push_back(std::string(networks[n]) + " " + formats[f]);
        return out;
    }
    // Keeps the counts so far, so that shows made before the tested call are not taken for its
    // own.
    void Snapshot(int (&out)[3][3]) const {
        for (int n = 0; n < 3; ++n)
            for (int f = 0; f < 3; ++f) out[n][f] = sim_->Shown(AdNetworkKind(n), AdFormat(f));
    }
    bool Logged(const std::string& line) const { return engine_->GetLog().Contains(line); }
    // Goes through the reflected operations, so a name that is not registered fails the test by
    // itself.
    void Invoke(const char* operation, Value arg = {}) {
        const OperationInfo* op = AdsManager::StaticType().FindOperation(operation);
        // Leaves only this helper, before the null pointer is used; the calling test goes on.
        ASSERT_NE(op, nullptr) << operation;
        op->invoke(op->isStatic ? nullptr : &Ads(), arg);
    }

    AdFill fill_;
    std::unique_ptr<AdSimulation> sim_;
    InstantPrimary* primary_ = nullptr;
    ScriptedThird* third_ = nullptr;
    // Copied into the facade while the scene is built, so a change takes effect at the next Start.
    AdsManager::BannerSize bannerSize_ = AdsManager::BannerSize::Smart;
    AdsManager::BannerAt bannerAt_ = AdsManager::BannerAt::Top;
    PrefsStore store_;
    // Declared last and so destroyed first, before the store and the simulation it was given.
    std::unique_ptr<Engine> engine_;
};

TEST_F(AdsTest, CreationInitialisesEveryNetworkAndLoadsOneOfEach) {
    Start();
    // No frame has run yet: everything checked here is done while the scene loads, not in a later
    // update.
    EXPECT_EQ(sim_->Primary().AppId(), build_settings::kPrimaryAppId);
    EXPECT_TRUE(sim_->Video().IsInitialized());
    EXPECT_EQ(sim_->Video().GameId(), "1234567");
    EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Banner), 1);
    EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Interstitial), 1);
    EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Rewarded), 1);
    EXPECT_EQ(Loads(AdNetworkKind::Third, AdFormat::Interstitial), 1);
    EXPECT_EQ(Loads(AdNetworkKind::Third, AdFormat::Rewarded), 1);
    EXPECT_TRUE(Ads().VordaInterstitial);
    // The facade uses the network's one rewarded video and does not make its own.
    EXPECT_EQ(Ads().rewardBasedVideo, &sim_->Primary().RewardedVideo());
}

TEST_F(AdsTest, TheConfiguredBannerIsShownAtCreationWithItsLogLine) {
    using S = AdsManager::BannerSize;
    using A = AdsManager::BannerAt;
    struct Case {
        S size;
        A at;
        const char* line;
        bool banner;
        BannerViewSize viewSize;
        BannerViewPosition viewAt;
    };
    // The first four cases are the pairs that have a banner. The last two carry a size or a place
    // that matches none of them; the facade then creates no banner and logs none of the lines.
    for (Case c :
         {Case{S::Smart, A::Top, "smart top", true, BannerViewSize::Smart, BannerViewPosition::Top},
          Case{S::Smart, A::Bottom, "smart Bottom", true, BannerViewSize::Smart, BannerViewPosition::Bottom},
          Case{S::Simple, A::Top, "Simple top", true, BannerViewSize::Standard, BannerViewPosition::Top},
          Case{S::Simple, A::Bottom, "Simple Bottom", true, BannerViewSize::Standard,
               BannerViewPosition::Bottom},
          Case{S(2), A::Top, nullptr, false, {}, {}}, Case{S::Simple, A(5), nullptr, false, {}, {}}}) {
        fill_.SetReady(AdNetworkKind::Primary, AdFormat::Banner, true);
        bannerSize_ = c.size;
        bannerAt_ = c.at;
        Start();
        Frames(1);
        // Size times 10 plus place, so a failed check can be traced to its case.
        SCOPED_TRACE(int(c.size) * 10 + int(c.at));
        // All four lines are looked for in every case, so an extra one fails as well as a missing
        // one. The null test comes first because the last two cases have no line to compare with.
        for (const char* line : {"smart top", "smart Bottom", "Simple top", "Simple Bottom"})
            EXPECT_EQ(Logged(line), c.line && std::string(line) == c.line) << line;
        EXPECT_EQ(bool(Ads().VordaBanner), c.banner);
        auto banners = sim_->Primary().Banners();
        // Asserted, because the checks below read the first element.
        ASSERT_EQ(banners.size(), c.banner ? 1u : 0u);
        if (c.banner) {
            EXPECT_EQ(banners[0].size, c.viewSize);
            EXPECT_EQ(banners[0].position, c.viewAt);
        }
    }
}

TEST_F(AdsTest, HideBannerWithoutABannerDoesNothingAndWithOneTakesOnlyTheCurrentOneDown) {
    fill_.SetReady(AdNetworkKind::Primary, AdFormat::Banner, true);
    bannerSize_ = AdsManager::BannerSize(7);  // no banner at creation
    Start();
    Frames(1);
    ASSERT_FALSE(Ads().VordaBanner);
    // Called twice to see that hiding nothing can be repeated and requests no banner.
    Ads().HideBanner();
    Ads().HideBanner();
    EXPECT_FALSE(Ads().VordaBanner);
    EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Banner), 0);

    // A second show replaces the current banner without hiding the first one.
    Ads().ShowBannerAtTop();
    Ads().ShowSmartBannerAtBottom();
    Frames(1);
    EXPECT_EQ(sim_->Primary().Banners().size(), 2u);
    // Acts on the banner held in VordaBanner, by now the bottom one, and lets go of it. The top
    // one is no longer held there and stays on screen.
    Ads().HideBanner();
    EXPECT_FALSE(Ads().VordaBanner);
    auto left = sim_->Primary().Banners();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].position, BannerViewPosition::Top);
    // Counts appearances, so hiding one does not lower it.
    EXPECT_EQ(Shown(AdNetworkKind::Primary, AdFormat::Banner), 2);
}

TEST_F(AdsTest, AReloadedSceneCopyRemovesItselfAndTheFirstKeepsItsAdverts) {
    fill_.SetReady(AdNetworkKind::Primary, AdFormat::Banner, true);
    fill_.SetReady(AdNetworkKind::Primary, AdFormat::Interstitial, true);
    Start();
    Frames(1);
    AdsManager* first = &Ads();
    // Plain addresses to compare after the reloads: if they are unchanged, neither the facade nor
    // its adverts were built again.
    PrimaryBannerView* banner = first->VordaBanner.get();
    PrimaryInterstitial* interstitial = first->VordaInterstitial.get();
    int bannerLoads = Loads(AdNetworkKind::Primary, AdFormat::Banner);
    int rewardedLoads = Loads(AdNetworkKind::Primary, AdFormat::Rewarded);

    // Away to the second scene and back to the first; each load creates a copy that has to go.
    for (int scene : {1, 0}) {
        engine_->LoadScene(scene);
        // The copies are counted after a frame, not straight after the load.
        Frames(1);
        int facades = 0;
        engine_->ForEachObject([&](SceneObject& o) { facades += o.GetComponent<AdsManager>() != nullptr; });
        EXPECT_EQ(facades, 1) << scene;
    }
    EXPECT_EQ(&Ads(), first);
    EXPECT_EQ(first->VordaBanner.get(), banner);
    EXPECT_EQ(first->VordaInterstitial.get(), interstitial);
    EXPECT_TRUE(first->VordaInterstitial->IsLoaded());
    // The copy asked the networks for nothing.
    EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Banner), bannerLoads);
    EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Rewarded), rewardedLoads);
    EXPECT_EQ(sim_->Primary().Banners().size(), 1u);
}

TEST_F(AdsTest, ShowInterstitialFallsBackFromPrimaryToVideoToThird) {
    struct Case {
        Fill fill;
        std::vector<std::string> shown;
        int primaryLoads;  // during the call: two more when none is loaded, and one at the end
    };
    for (const Case& c : {
             // Each of the first three cases takes fill away from the network that showed in the
             // one before, so the next in line has to show. The last has only rewarded fill, which
             // this call does not turn to.
             Case{{.primaryInterstitial = true, .videoInterstitial = true, .thirdInterstitial = true},
                  {"primary interstitial"},
                  1},
             Case{{.videoInterstitial = true, .thirdInterstitial = true}, {"video interstitial"}, 3},
             Case{{.thirdInterstitial = true}, {"third interstitial"}, 3},
             Case{{.primaryRewarded = true, .videoRewarded = true, .thirdRewarded = true}, {}, 3},
         }) {
        SetFill(c.fill);
        Start();
        Frames(1);
        int before[3][3];
        Snapshot(before);
        // Read after the first frame, so the load made at creation is not counted as part of the
        // call.
        int loads = Loads(AdNetworkKind::Primary, AdFormat::Interstitial);
        Ads().ShowInterstitial();
        EXPECT_EQ(ShownSince(before), c.shown) << c.primaryLoads;
        EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Interstitial) - loads, c.primaryLoads);
        // The fresh one of the end is loaded for the next call when the network has fill.
        Frames(1);
        EXPECT_EQ(Ads().VordaInterstitial->IsLoaded(), c.fill.primaryInterstitial);
    }
}

TEST_F(AdsTest, ShowInterstitialShowsAPrimaryInterstitialThatFillsOnARetry) {
    struct Case {
        int fillOnLoad;  // counting from the creation's load
        int shows;
        int loads;
    };
    // Load 1 is the creation's. With 2, the first retry fills and is shown, and the fresh one at
    // the end is load 3. With 3, the second retry fills and the fresh one is load 4. With 5, both
    // retries stay empty, the call ends at load 4 and the video network shows instead.
    for (Case c : {Case{2, 1, 3}, Case{3, 1, 4}, Case{5, 0, 4}}) {
        InstantPrimary primary;
        primary.fillOnLoad = c.fillOnLoad;
        primary_ = &primary;
        fill_.SetReady(AdNetworkKind::Video, AdFormat::Interstitial, true);
        Start();
        Frames(1);
        Ads().ShowInterstitial();
        EXPECT_EQ(primary.interstitialShows, c.shows) << c.fillOnLoad;
        EXPECT_EQ(primary.interstitialLoads, c.loads) << c.fillOnLoad;
        // Just one of the two networks shows: the video network has its turn only when the primary
        // has shown nothing.
        EXPECT_EQ(Shown(AdNetworkKind::Video, AdFormat::Interstitial), 1 - c.shows) << c.fillOnLoad;
        // Has to happen before the local network goes out of scope, as the facade still holds
        // interstitials that refer to it.
        TearDown();
        primary_ = nullptr;
    }
}

TEST_F(AdsTest, ShowInterstitialAsksTheThirdNetworkToCacheWhenItHasNoneAndTestsAgain) {
    for (bool has : {false, true}) {
        ScriptedThird third;
        third_ = &third;
        Start();
        Frames(1);
        // Set after the start, so creation runs the same way in both rounds and only the call
        // below sees the difference.
        third.hasInterstitial = has;
        int caches = third.interstitialCaches;
        Ads().ShowInterstitial();
        // The primary and video networks have no fill here, so the call reaches the third. Its
        // answer does not change with caching, so the second test also finds nothing and no show
        // follows.
        EXPECT_EQ(third.interstitialCaches - caches, has ? 0 : 1);
        EXPECT_EQ(third.interstitialShows, has ? 1 : 0);
        TearDown();
        third_ = nullptr;
    }
}

TEST_F(AdsTest, ShowMirelInterstitialTriesThirdThenPrimaryThenVideoAndAlwaysCachesAgain) {
    struct Case {
        bool thirdHas;
        Fill fill;
        std::vector<std::string> shown;  // of the simulated primary and video networks
        int thirdShows;
    };
    for (const Case& c : {
             // The third network shows although both others have fill. The later cases take it
             // away, then the primary, and at last the video network, when nothing shows and the
             // call still caches.
             Case{true, {.primaryInterstitial = true, .videoInterstitial = true}, {}, 1},
             Case{false,
                  {.primaryInterstitial = true, .videoInterstitial = true},
                  {"primary interstitial"},
                  0},
             Case{false, {.videoInterstitial = true}, {"video interstitial"}, 0},
             Case{false, {}, {}, 0},
         }) {
        SetFill(c.fill);
        ScriptedThird third;
        third_ = &third;
        Start();
        Frames(1);
        third.hasInterstitial = c.thirdHas;
        int before[3][3];
        Snapshot(before);
        int caches = third.interstitialCaches;
        int primaryLoads = Loads(AdNetworkKind::Primary, AdFormat::Interstitial);
        Ads().ShowMirelInterstitial();
        EXPECT_EQ(ShownSince(before), c.shown);
        EXPECT_EQ(third.interstitialShows, c.thirdShows);
        EXPECT_EQ(third.interstitialCaches - caches, 1);
        // Unlike ShowInterstitial, this call neither retries the primary network nor asks it for a
        // fresh interstitial.
        EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Interstitial), primaryLoads);
        TearDown();
        third_ = nullptr;
    }
}

TEST_F(AdsTest, RewardedAndPauseScreenOperationsFallBackInTheirOrder) {
    struct Case {
        const char* operation;
        Fill fill;
        std::vector<std::string> shown;
        int primaryRewardedLoads;  // the next video is requested after every rewarded show
    };
    const Fill all{true, true, true, true, true, true};
    for (const Case& c : {
             // The load count is 1 where the call gets as far as the primary rewarded video, even
             // if another network then shows or none does. It is 0 where something else shows
             // first, as when ShowRewardedAdMirel finds a video on the third network.
             Case{"ShowRewardedVideoAd", all, {"primary rewarded"}, 1},
             Case{"ShowRewardedVideoAd",
                  {.videoRewarded = true, .thirdRewarded = true},
                  {"video rewarded"},
                  1},
             Case{"ShowRewardedVideoAd", {}, {}, 1},
             Case{"ShowRewardedAdMirel", all, {"third rewarded"}, 0},
             Case{"ShowRewardedAdMirel",
                  {.primaryRewarded = true, .videoRewarded = true},
                  {"primary rewarded"},
                  1},
             Case{"ShowRewardedAdMirel", {.videoRewarded = true}, {"video rewarded"}, 1},
             Case{"ShowNimboAd", all, {"video interstitial"}, 0},
             Case{"ShowNimboAd",
                  {.primaryInterstitial = true, .primaryRewarded = true, .videoRewarded = true},
                  {"primary interstitial"},
                  0},
             Case{"ShowNimboAd", {.primaryRewarded = true, .videoRewarded = true}, {"primary rewarded"}, 1},
             Case{"ShowNimboAd", {.videoRewarded = true}, {"video rewarded"}, 1},
             Case{"ShowNimboRewardedAd", all, {"video rewarded"}, 0},
         }) {
        SetFill(c.fill);
        Start();
        Frames(1);
        int before[3][3];
        Snapshot(before);
        int loads = Loads(AdNetworkKind::Primary, AdFormat::Rewarded);
        // Called by name, so one table can cover all four operations.
        Invoke(c.operation);
        EXPECT_EQ(ShownSince(before), c.shown) << c.operation;
        EXPECT_EQ(Loads(AdNetworkKind::Primary, AdFormat::Rewarded) - loads, c.primaryRewardedLoads)
            << c.operation;
    }
}

TEST_F(AdsTest, EveryResultNotificationRaisesItsFlag) {
    using Notify = std::function<void(AdsTest&)>;
    // The networks are looked up when a case runs, because the table is built before Start has
    // made the simulation.
    auto primary = [](AdsTest& t) -> PrimaryRewardedVideo& { return t.sim_->Primary().RewardedVideo(); };
    auto third = [](AdsTest& t) -> ThirdAdNetwork& { return t.sim_->Third(); };
    // Video results go in through the facade's own operation, with the enum passed as a 64-bit
    // integer. The result is captured by value, since the returned lambda outlives this call.
    auto result = [](ShowResult r) {
        return [r](AdsTest& t) { t.Invoke("HandleShowResult", Value(int64_t(r))); };
    };
    struct Case {
        const char* name;
        Notify notify;
        bool watch;
        bool notAvailable;
        // Null means that nothing at all may be logged.
        const char* line;
    };
    const std::vector<Case> cases{
        {"primary loaded", [&](AdsTest& t) { primary(t).OnAdLoaded.Raise(&primary(t), {}); }, false, false,
         nullptr},
        {"primary failed to load",
         [&](AdsTest& t) { primary(t).OnAdFailedToLoad.Raise(&primary(t), {"No fill"}); }, false, false,
         nullptr},
        {"primary opening", [&](AdsTest& t) { primary(t).OnAdOpening.Raise(&primary(t), {}); }, false, false,
         nullptr},
        {"primary started", [&](AdsTest& t) { primary(t).OnAdStarted.Raise(&primary(t), {}); }, false, false,
         nullptr},
        {"primary closed", [&](AdsTest& t) { primary(t).OnAdClosed.Raise(&primary(t), {}); }, false, false,
         nullptr},
        {"primary left the application",
         [&](AdsTest& t) { primary(t).OnAdLeavingApplication.Raise(&primary(t), {}); }, false, false,
         nullptr},
        {"primary rewarded",
         [&](AdsTest& t) {
             primary(t).OnAdRewarded.Raise(&primary(t), {"coins", 10});
         },
         true, false, "User rewarded with: 10 coins"},
        {"primary rewarded, a fraction",
         [&](AdsTest& t) {
             // The fraction is kept in the line, while the 10 above is written without a decimal
             // point.
             primary(t).OnAdRewarded.Raise(&primary(t), {"gems", 2.5});
         },
         true, false, "User rewarded with: 2.5 gems"},
        {"video finished", result(ShowResult::Finished), true, false, "The ad was successfully shown."},
        {"video skipped", result(ShowResult::Skipped), false, true,
         "The ad was skipped before reaching the end."},
        {"video failed", result(ShowResult::Failed), false, true, "The ad failed to be shown."},
        {"third failed to load",
         [&](AdsTest& t) { third(t).DidFailToLoadRewardedVideo.Raise(kHome, "Internal"); }, false, true,
         nullptr},
        {"third dismissed", [&](AdsTest& t) { third(t).DidDismissRewardedVideo.Raise(kHome); }, false, true,
         nullptr},
        {"third closed", [&](AdsTest& t) { third(t).DidCloseRewardedVideo.Raise(kHome); }, false, true,
         nullptr},
        {"third completed", [&](AdsTest& t) { third(t).DidCompleteRewardedVideo.Raise(kHome, 1); }, true,
         false, nullptr},
        // A video watched to the end is dismissed and closed afterwards: still no failure.
        {"third completed, dismissed, closed",
         [&](AdsTest& t) {
             third(t).DidCompleteRewardedVideo.Raise(kHome, 1);
             third(t).DidDismissRewardedVideo.Raise(kHome);
             third(t).DidCloseRewardedVideo.Raise(kHome);
         },
         true, false, nullptr},
        // The next video, closed early, is a failure again.
        {"third completed and closed, then one dismissed and closed",
         [&](AdsTest& t) {
             // The completion covers its own video only up to the first close. The dismissal after
             // that belongs to the next one and raises the failure flag. Both flags end up true,
             // because the later failure does not lower the first.
             third(t).DidCompleteRewardedVideo.Raise(kHome, 1);
             third(t).DidCloseRewardedVideo.Raise(kHome);
             third(t).DidDismissRewardedVideo.Raise(kHome);
             third(t).DidCloseRewardedVideo.Raise(kHome);
         },
         true, true, nullptr},
        {"third completed, then a failed load",
         [&](AdsTest& t) {
             // A failed load counts as a failure even with no close after the completion: only a
             // dismissal and a close are taken as part of a finished video.
             third(t).DidCompleteRewardedVideo.Raise(kHome, 1);
             third(t).DidFailToLoadRewardedVideo.Raise(kHome, "Internal");
         },
         true, true, nullptr},
    };
    Start();
    Frames(1);
    for (const Case& c : cases) {
        // The flags are static and would carry over from one case to the next; the close that ends
        // each round can raise one as well.
        GameManager::IsAdWatch = false;
        GameManager::IsAdNotAvailable = false;
        engine_->GetLog().Clear();
        c.notify(*this);
        EXPECT_EQ(GameManager::IsAdWatch, c.watch) << c.name;
        EXPECT_EQ(GameManager::IsAdNotAvailable, c.notAvailable) << c.name;
        if (c.line) {
            EXPECT_TRUE(Logged(c.line)) << c.name;
        } else {
            EXPECT_TRUE(engine_->GetLog().Lines().empty()) << c.name;
        }
        // Each case starts on a video of its own.
        third(*this).DidCloseRewardedVideo.Raise(kHome);
    }
}

TEST_F(AdsTest, AGoneFacadeHearsNoMoreNotifications) {
    fill_.SetReady(AdNetworkKind::Video, AdFormat::Rewarded, true);
    Start();
    Frames(1);
    ThirdAdNetwork& third = sim_->Third();
    PrimaryRewardedVideo& video = sim_->Primary().RewardedVideo();
    // Shows that the facade was listening, without which the checks for empty lists below would
    // prove nothing.
    EXPECT_FALSE(third.DidCompleteRewardedVideo.Empty());
    EXPECT_FALSE(video.OnAdRewarded.Empty());
    // Leaves a result waiting in the simulation, to be delivered after the facade is gone.
    Ads().ShowNimboRewardedAd();
    // Only the engine goes. The simulation stays, so the two references above remain valid and
    // their listener lists can be read.
    engine_.reset();
    EXPECT_TRUE(third.DidCompleteRewardedVideo.Empty());
    EXPECT_TRUE(third.DidCloseRewardedVideo.Empty());
    EXPECT_TRUE(video.OnAdRewarded.Empty());
    EXPECT_TRUE(video.OnAdClosed.Empty());
    // The video's result, on its way when the facade went, finds nobody to tell.
    sim_->Advance();
    EXPECT_EQ(sim_->Shown(AdNetworkKind::Video, AdFormat::Rewarded), 1);
    // Static, so it can be read without an engine; the late result has not raised it.
    EXPECT_FALSE(GameManager::IsAdWatch);
}

TEST_F(AdsTest, WithoutNetworksEveryOperationOnlyLogs) {
    Start(/*withNetworks=*/false);
    Frames(1);
    // Checked before the operations run, so it is the start-up that logs this line.
    EXPECT_TRUE(Logged("AdsManager: no primary advert network"));
    // Goes through the registered operations and not a list written here, so one added later is
    // tested too.
    for (const OperationInfo& op : AdsManager::StaticType().operations) {
        Value arg;
        // Each operation gets an argument of the kind it declares; the others get an empty Value.
        if (op.arg == ArgKind::Int) arg = Value(int64_t(0));
        if (op.arg == ArgKind::Text) arg = Value(std::string(kHome));
        op.invoke(op.isStatic ? nullptr : &Ads(), arg);
    }
    // With no primary network the facade creates no advert objects, even after every operation has
    // been called.
    EXPECT_FALSE(Ads().VordaBanner);
    EXPECT_FALSE(Ads().VordaInterstitial);
    EXPECT_TRUE(Logged("AdsManager: no video advert network"));
    EXPECT_TRUE(Logged("AdsManager: no third advert network"));
}

}  // namespace
}  // namespace kerbside::testing
