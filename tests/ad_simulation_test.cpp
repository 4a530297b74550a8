/*
 * Tests the simulated advert networks without an engine. A test sets fill and outcomes in an
 * AdFill, builds an AdSimulation on it and drives it by hand, one Advance per frame. Loads and the
 * results of shows are answered by an Advance and not within the call, so many checks come in
 * pairs, before and after it. Journal turns notifications into lines that can be compared in
 * order. The last test takes AdNotification alone, with no simulation.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/adnet/ad_simulation.h"

namespace kerbside::testing {
namespace {

using N = AdNetworkKind;
using F = AdFormat;
using O = RewardedOutcome;

// Writes every rewarded-video notification of the primary and third networks into one journal.
struct Journal {
    // The handlers hold this journal's address, so it must not be copied or moved once built, nor
    // be gone while the simulation still raises notifications.
    explicit Journal(AdSimulation& sim) {
        PrimaryRewardedVideo& v = sim.Primary().RewardedVideo();
        // Makes a listener that records a fixed text. Its second parameter is auto so that one
        // lambda fits whatever argument a notification carries.
        auto note = [this](const char* what) {
            return [this, what](PrimaryRewardedVideo*, const auto&) { lines.push_back(what); };
        };
        v.OnAdLoaded.Add(note("loaded"));
        v.OnAdFailedToLoad.Add(note("failed to load"));
        v.OnAdOpening.Add(note("opening"));
        v.OnAdStarted.Add(note("started"));
        // The amount is cut to a whole number: 10 coins gives "rewarded 10 coins", and a fraction
        // would be lost.
        v.OnAdRewarded.Add([this](PrimaryRewardedVideo*, const AdReward& r) {
            lines.push_back("rewarded " + std::to_string(int(r.amount)) + " " + r.type);
        });
        v.OnAdClosed.Add(note("closed"));
        v.OnAdLeavingApplication.Add(note("left"));
        ThirdAdNetwork& t = sim.Third();
        // The third network's notifications name a location, which goes into the line; the error
        // text does not.
        t.DidFailToLoadRewardedVideo.Add([this](const std::string& at, const std::string&) {
            lines.push_back("failed to load at " + at);
        });
        t.DidCompleteRewardedVideo.Add(
            [this](const std::string& at, int) { lines.push_back("completed at " + at); });
        t.DidDismissRewardedVideo.Add(
            [this](const std::string& at) { lines.push_back("dismissed at " + at); });
        t.DidCloseRewardedVideo.Add([this](const std::string& at) { lines.push_back("closed at " + at); });
    }
    // Hands the lines over and leaves the journal empty, so each check sees only what came since
    // the last Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

TEST(AdSimulation, ThePrimaryRewardedVideoSendsItsNotificationsInOrderAtTheNextFrame) {
    struct Case {
        O outcome;
        std::vector<std::string> sent;
    };
    // A reward comes only with Finished. A skip and a close send the same lines, and a failed show
    // opens and closes without having started.
    for (const Case& c :
         {Case{O::Finished, {"opening", "started", "rewarded 10 coins", "closed"}},
          Case{O::Skipped, {"opening", "started", "closed"}},
          Case{O::Closed, {"opening", "started", "closed"}}, Case{O::Failed, {"opening", "closed"}}}) {
        // Each case has its own fill and simulation, so the show count starts at 0 and no earlier
        // outcome lingers.
        AdFill fill;
        fill.SetReady(N::Primary, F::Rewarded, true);
        AdSimulation sim(fill);
        Journal journal(sim);
        PrimaryRewardedVideo& video = sim.Primary().RewardedVideo();
        video.LoadAd({}, "unit");
        EXPECT_FALSE(video.IsLoaded());
        sim.Advance();
        EXPECT_TRUE(video.IsLoaded());
        EXPECT_EQ(journal.Take(), std::vector<std::string>{"loaded"});

        // Set after the video has loaded: the simulation has to look the outcome up in this same
        // fill no earlier than the show.
        fill.SetOutcome(N::Primary, c.outcome);
        video.Show();
        // Show uses the loaded video up and counts it at once; only the notifications wait for the
        // next frame.
        EXPECT_FALSE(video.IsLoaded());
        EXPECT_EQ(sim.Shown(N::Primary, F::Rewarded), 1);
        EXPECT_TRUE(journal.Take().empty());
        sim.Advance();
        EXPECT_EQ(journal.Take(), c.sent) << int(c.outcome);
        // Shown once: a second show needs a new load.
        video.Show();
        sim.Advance();
        EXPECT_EQ(sim.Shown(N::Primary, F::Rewarded), 1);
        EXPECT_TRUE(journal.Take().empty());
    }
}

TEST(AdSimulation, TheThirdNetworkSendsItsRewardedNotificationsInOrder) {
    struct Case {
        O outcome;
        std::vector<std::string> sent;
    };
    // Completion is told only for a finished video, and before the dismissal. A failure is told as
    // a failed load, yet the show still counts as 1 below.
    for (const Case& c :
         {Case{O::Finished,
               {"completed at Home Screen", "dismissed at Home Screen", "closed at Home Screen"}},
          Case{O::Skipped, {"dismissed at Home Screen", "closed at Home Screen"}},
          Case{O::Closed, {"dismissed at Home Screen", "closed at Home Screen"}},
          Case{O::Failed, {"failed to load at Home Screen"}}}) {
        AdFill fill;
        fill.SetReady(N::Third, F::Rewarded, true);
        fill.SetOutcome(N::Third, c.outcome);
        AdSimulation sim(fill);
        Journal journal(sim);
        ThirdAdNetwork& third = sim.Third();
        third.CacheRewardedVideo("Home Screen");
        EXPECT_FALSE(third.HasRewardedVideo("Home Screen"));
        sim.Advance();
        EXPECT_TRUE(third.HasRewardedVideo("Home Screen"));
        // Caching is per location: a video held for one says nothing about another.
        EXPECT_FALSE(third.HasRewardedVideo("Main Menu"));
        third.ShowRewardedVideo("Home Screen");
        EXPECT_FALSE(third.HasRewardedVideo("Home Screen"));
        sim.Advance();
        EXPECT_EQ(journal.Take(), c.sent) << int(c.outcome);
        EXPECT_EQ(sim.Shown(N::Third, F::Rewarded), 1);
    }
}

TEST(AdSimulation, ShowingWhatIsNotLoadedFailsAsEachNetworkWould) {
    AdFill fill;  // nothing has fill
    AdSimulation sim(fill);
    Journal journal(sim);
    std::vector<ShowResult> results;
    auto record = [&](ShowResult r) { results.push_back(r); };

    // Three calls to the video network, three reasons to fail: not initialised, no fill, unknown
    // placement. Each must give one result, and none before the Advance.
    sim.Video().Show("rewardedVideo", record);  // not initialised yet
    sim.Video().Initialize("1234567");
    sim.Video().Show("rewardedVideo", record);
    sim.Video().Show("noSuchPlacement", record);
    // Of the four shows from here on, only this one leaves a journal line. Journal does not listen
    // for interstitials, and the primary rewarded video stays silent when shown unloaded.
    sim.Third().ShowRewardedVideo("Home Screen");
    sim.Third().ShowInterstitial("Home Screen");
    sim.Primary().RewardedVideo().Show();
    auto interstitial = sim.Primary().CreateInterstitial("unit");
    interstitial->Show();
    EXPECT_TRUE(results.empty());
    sim.Advance();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed, ShowResult::Failed}));
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"failed to load at Home Screen"});
    // A show that fails is not counted, whatever the network or format.
    for (N n : {N::Primary, N::Video, N::Third})
        for (F f : {F::Banner, F::Interstitial, F::Rewarded}) EXPECT_EQ(sim.Shown(n, f), 0);
}

TEST(AdSimulation, TheVideoNetworkTellsACloseBeforeTheEndAsASkip) {
    struct Case {
        O outcome;
        ShowResult rewarded;
    };
    // A close has no result of its own here: Closed comes back as Skipped, so that case ends with
    // {Skipped, Finished}.
    for (Case c : {Case{O::Finished, ShowResult::Finished}, Case{O::Skipped, ShowResult::Skipped},
                   Case{O::Closed, ShowResult::Skipped}, Case{O::Failed, ShowResult::Failed}}) {
        AdFill fill;
        fill.SetReady(N::Video, F::Rewarded, true);
        fill.SetReady(N::Video, F::Interstitial, true);
        fill.SetOutcome(N::Video, c.outcome);
        AdSimulation sim(fill);
        sim.Video().Initialize("1234567");
        sim.Advance();
        // Asserted, since without both placements ready the shows below would only test failure.
        ASSERT_TRUE(sim.Video().IsReady("rewardedVideo"));
        ASSERT_TRUE(sim.Video().IsReady(""));
        std::vector<ShowResult> results;
        sim.Video().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
        // Both shows are made before one Advance, so their results must come in the order of the
        // calls.
        sim.Video().Show("", [&](ShowResult r) { results.push_back(r); });
        EXPECT_FALSE(sim.Video().IsReady("rewardedVideo"));
        sim.Advance();
        // The interstitial placement only closes.
        EXPECT_EQ(results, (std::vector<ShowResult>{c.rewarded, ShowResult::Finished})) << int(c.outcome);
        EXPECT_EQ(sim.Shown(N::Video, F::Rewarded), 1);
        EXPECT_EQ(sim.Shown(N::Video, F::Interstitial), 1);
        // The next video loads after the show.
        sim.Advance();
        EXPECT_TRUE(sim.Video().IsReady("rewardedVideo"));
    }
}

TEST(AdSimulation, LoadsAreAnsweredWithTheFillOfTheFrameThatAnswersThem) {
    AdFill fill;
    AdSimulation sim(fill);
    Journal journal(sim);
    auto interstitial = sim.Primary().CreateInterstitial("unit");
    interstitial->LoadAd({});
    sim.Primary().RewardedVideo().LoadAd({}, "unit");
    sim.Video().Initialize("1234567");
    sim.Third().CacheInterstitial("Home Screen");
    sim.Advance();
    // One line for four requests: the journal hears the primary rewarded video fail, but has no
    // listener for interstitials or the video network.
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"failed to load"});

    // Fill arrives: the primary network's failed requests stay failed until asked again, while
    // the video placements and the third network's cache keep trying.
    fill.SetReady(N::Primary, F::Interstitial, true);
    fill.SetReady(N::Video, F::Interstitial, true);
    fill.SetReady(N::Third, F::Interstitial, true);
    sim.Advance();
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_TRUE(sim.Video().IsReady(""));
    EXPECT_TRUE(sim.Third().HasInterstitial("Home Screen"));
    interstitial->LoadAd({});
    // Even with fill already there, a load is not answered within the call.
    EXPECT_FALSE(interstitial->IsLoaded());
    sim.Advance();
    EXPECT_TRUE(interstitial->IsLoaded());
    // One for each LoadAd. The third network's further tries behind a single CacheInterstitial are
    // not counted as requests.
    EXPECT_EQ(sim.LoadRequests(N::Primary, F::Interstitial), 2);
    EXPECT_EQ(sim.LoadRequests(N::Third, F::Interstitial), 1);
}

TEST(AdSimulation, ABannerAppearsOnceLoadedAndShownAndStaysUntilHidden) {
    AdFill fill;
    fill.SetReady(N::Primary, F::Banner, true);
    AdSimulation sim(fill);
    auto first = sim.Primary().CreateBanner("unit", BannerViewSize::Smart, BannerViewPosition::Top);
    first->LoadAd({});
    // Showing before the load is answered is remembered: the banner comes up by itself at the next
    // Advance.
    first->Show();
    EXPECT_TRUE(sim.Primary().Banners().empty());
    sim.Advance();
    ASSERT_EQ(sim.Primary().Banners().size(), 1u);
    EXPECT_EQ(sim.Shown(N::Primary, F::Banner), 1);

    // Let go of without hiding: still on screen, as a real banner view would be.
    first.reset();
    auto second = sim.Primary().CreateBanner("unit", BannerViewSize::Standard, BannerViewPosition::Bottom);
    second->LoadAd({});
    sim.Advance();
    EXPECT_EQ(sim.Primary().Banners().size(), 1u);  // loaded, not shown yet
    second->Show();
    // Once loaded, a banner comes up within Show, with no Advance between.
    EXPECT_EQ(sim.Primary().Banners().size(), 2u);
    second->Hide();
    second->Destroy();
    second->Show();  // a destroyed banner stays down
    ASSERT_EQ(sim.Primary().Banners().size(), 1u);
    // The one left is the first, whose handle was dropped; hiding and destroying touched only the
    // second.
    EXPECT_EQ(sim.Primary().Banners()[0].size, BannerViewSize::Smart);
    // One for each banner that came up; the Show after Destroy adds nothing.
    EXPECT_EQ(sim.Shown(N::Primary, F::Banner), 2);
}

TEST(AdSimulation, ADriverThatLetsThePlayerWatchEndsAdvertsItself) {
    AdFill fill;
    fill.SetReady(N::Third, F::Rewarded, true);
    AdSimulation sim(fill);
    sim.SetEndOnNextFrame(false);
    Journal journal(sim);
    sim.Third().CacheRewardedVideo("Home Screen");
    sim.Advance();
    sim.Third().ShowRewardedVideo("Home Screen");
    // With the ending left to the simulation, the first of these frames would already have ended
    // the advert, as in the tests above.
    for (int i = 0; i < 3; ++i) sim.Advance();
    ASSERT_EQ(sim.Showing().size(), 1u);
    EXPECT_EQ(sim.Showing()[0].network, N::Third);
    EXPECT_EQ(sim.Showing()[0].format, F::Rewarded);
    EXPECT_TRUE(journal.Take().empty());

    sim.End(sim.Showing()[0].id, O::Skipped);
    // The first End decides, so no "completed" line follows. The advert stays listed until the
    // next Advance, which is why index 0 still exists here.
    sim.End(sim.Showing()[0].id, O::Finished);  // a second end of the same advert counts for nothing
    EXPECT_TRUE(journal.Take().empty());
    sim.Advance();
    EXPECT_TRUE(sim.Showing().empty());
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"dismissed at Home Screen", "closed at Home Screen"}));
}

TEST(AdNotification, AListenerMayRemoveItselfOrAnotherWhileBeingTold) {
    AdNotification<int> notification;
    std::vector<std::string> told;
    int second = 0;
    // Both ids are captured by reference and read when the listener runs, as neither is known yet
    // when it is built.
    int first = notification.Add([&](int v) {
        told.push_back("first " + std::to_string(v));
        notification.Remove(first);
        notification.Remove(second);
    });
    second = notification.Add([&](int v) { told.push_back("second " + std::to_string(v)); });
    notification.Add([&](int v) { told.push_back("third " + std::to_string(v)); });
    // Raise(1) tells the first listener, which removes itself and the second. The second is then
    // passed over although it was listed when the raise began, and the third is still told.
    // Raise(2) finds only the third.
    notification.Raise(1);
    notification.Raise(2);
    EXPECT_EQ(told, (std::vector<std::string>{"first 1", "third 1", "third 2"}));
}

}  // namespace
}  // namespace kerbside::testing
