/*
 * Checks how the game opens links and shares messages, from the scene components down to the
 * desktop and Android back ends. The scene tests start a world whose services point at recording
 * doubles, call the manager or the link button, and compare what the doubles received. The
 * remaining tests build the link and share back ends directly, with lambdas or a recording bridge
 * in place of the system. Accepted addresses, refused ones and failed starts are told apart by
 * what was opened and by the exact log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "platform/os/android_share_sheet.h"
#include "platform/os/clipboard_share_sheet.h"
#include "platform/os/desktop_links.h"
#include "platform/os/link_policy.h"
#include "platform/os/recording_android_bridge.h"
#include "platform/os/recording_links.h"
#include "scenes/game_scenes.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "services/open_url.h"
#include "support/recorder.h"

namespace kerbside::testing {
namespace {

struct RecordingShareSheet final : ShareSheet {
    // Stores a copy of each message, so later changes to the manager's texts don't alter what was
    // already shared.
    void Share(const ShareMessage& message) override { shared.push_back(message); }
    std::vector<ShareMessage> shared;
};

// A scene with the manager and an OpenURL button, on recording links and share sheet.
struct ShareTest : ::testing::Test {
    void SetUp() override {
        RegisterGameTypes();
        // Statics outlive a world, and the manager is reached through one. Resetting before and
        // after each test keeps an instance from leaking in from a neighbour.
        TypeRegistry::ResetStatics();
    }
    void TearDown() override {
        // The world goes first, while the statics its objects may use are still set. Resetting an
        // empty pointer does nothing, so a test may call TearDown itself before the framework
        // does.
        world.reset();
        TypeRegistry::ResetStatics();
    }

    // Builds a world of two scenes with the same contents, so loading either one brings another
    // copy of the manager. The services are set before the first frame runs. With withServices
    // false they are left unset.
    void Start(bool withServices = true, std::string packageName = "com.example.kerbside") {
        // The package name is captured by value because the scene definitions keep this builder
        // and run it again on later loads, after Start has returned.
        auto build = [packageName](Engine& e) {
            e.CreateObject("FeedbackMoreGamesGenericShareManager")
                .AddComponent<FeedbackMoreGamesGenericShareManager>()
                .FeedbackAndroidPackageName = packageName;
            e.CreateObject("PrivacyButton").AddComponent<OpenURL>();
        };
        world = std::make_unique<TestWorld>(
            std::vector<SceneDefinition>{{"Sample", build}, {"MAINSCENE", build}});
        if (withServices) {
            world->engine.Services().Set<SystemLinks>(&links);
            world->engine.Services().Set<ShareSheet>(&sheet);
        }
        world->Frames(1);
    }
    FeedbackMoreGamesGenericShareManager& Manager() {
        // Works only after Start, since it dereferences the instance without a check.
        return *FeedbackMoreGamesGenericShareManager::Instance();
    }
    bool Logged(const std::string& line) { return world->engine.GetLog().Contains(line); }

    std::vector<std::string> log;
    // Writes to log through this, so log is declared before it.
    RecordingLinks links{[this](const std::string& line) { log.push_back(line); }};
    RecordingShareSheet sheet;
    // Declared last and so destroyed first: the world's services hold plain pointers to links and
    // sheet above.
    std::unique_ptr<TestWorld> world;
};

TEST_F(ShareTest, FeedbackOpensTheStoreDetailsPageOfThePackage) {
    // The second round has an empty package name. The address then ends in "id=" and is opened all
    // the same.
    for (const char* package : {"com.example.kerbside", ""}) {
        Start(true, package);
        Manager().OpenFeedback();
        std::string want = std::string(build_settings::kStoreUrl) + "/store/apps/details?id=" + package;
        EXPECT_EQ(links.Opened().back(), want);
        // Ends this round's world so that the next Start gets a fresh manager. The fixture's links
        // stay, which is why two addresses are counted at the end.
        TearDown();
    }
    EXPECT_EQ(links.Opened().size(), 2u);
}

TEST_F(ShareTest, MoreGamesAndOpenTabOpenTheirAddresses) {
    Start();
    EXPECT_EQ(Manager().DeveloperPageLinkAndroid, build_settings::kDeveloperPageUrl);
    Manager().OpenMoreGames();
    // The address is read at each call, so a change between two calls shows in the second one
    // only.
    Manager().DeveloperPageLinkAndroid = "https://store.example.com/other";
    Manager().OpenMoreGames();
    world->engine.FindObjectOfType<OpenURL>()->OpenTab("mailto:help@example.com");
    EXPECT_EQ(links.Opened(),
              (std::vector<std::string>{build_settings::kDeveloperPageUrl, "https://store.example.com/other",
                                        "mailto:help@example.com"}));
}

TEST_F(ShareTest, ShareSendsTheThreeTextsEachTime) {
    Start();
    Manager().OpenShareIt();
    // Only the text is changed between the two shares. The first record must keep the default
    // text, the second must carry the new one.
    Manager().GameMessageToShareAndroid = "Drive with me";
    Manager().OpenShareIt();
    ASSERT_EQ(sheet.shared.size(), 2u);
    EXPECT_EQ(sheet.shared[0].subject, "'Game Subject' For Generic Share");
    EXPECT_EQ(sheet.shared[0].title, "'Game Title' Here For Generic Share");
    EXPECT_EQ(sheet.shared[0].text, "Message + Game Link");
    EXPECT_EQ(sheet.shared[1].text, "Drive with me");
}

TEST_F(ShareTest, AReloadedSceneCopyRemovesItselfAndTheFirstKeepsItsSettings) {
    Start();
    FeedbackMoreGamesGenericShareManager* first = &Manager();
    first->GameTitleAndroid = "Kerbside";
    // Goes to the second scene and back to the first, so the manager has to survive both a new
    // scene and a return to its own.
    for (int scene : {1, 0}) {
        world->engine.LoadScene(scene);
        // The check comes one frame after the load, by which time the new copy must have removed
        // itself.
        world->Frames(1);
        int managers = 0;
        world->engine.ForEachObject([&](SceneObject& o) {
            // Adds one for each object that has the component, so a surviving duplicate would make
            // the count 2.
            managers += o.GetComponent<FeedbackMoreGamesGenericShareManager>() != nullptr;
        });
        EXPECT_EQ(managers, 1) << scene;
    }
    EXPECT_EQ(&Manager(), first);
    EXPECT_EQ(first->GameTitleAndroid, "Kerbside");
}

TEST_F(ShareTest, WithoutTheServicesNothingOpensAndTheLogSaysWhy) {
    Start(false);
    Manager().OpenFeedback();
    Manager().OpenShareIt();
    world->engine.FindObjectOfType<OpenURL>()->OpenTab("https://example.com");
    EXPECT_TRUE(Logged("FeedbackMoreGamesGenericShareManager: no system links"));
    EXPECT_TRUE(Logged("FeedbackMoreGamesGenericShareManager: no share sheet"));
    EXPECT_TRUE(Logged("OpenURL: no system links"));
    // The fixture's links exist but were not handed to the world, so an empty list shows that
    // nothing reached them by another way.
    EXPECT_TRUE(links.Opened().empty());
}

TEST(LinkPolicy, OnlyWebAndMailSchemesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched whole and in any letter case: "HTTPS" passes, while "httpsx" and a
    // leading space don't. An address without a scheme is refused, and so are an empty one and one
    // that looks like a command option.
    for (Case c :
         {Case{"https://store.example.com/store/apps/details?id=", true}, Case{"http://example.com", true},
          Case{"HTTPS://EXAMPLE.COM", true}, Case{"MailTo:help@example.com", true},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"intent://scan/#Intent;scheme=zxing;end", false}, Case{"ftp://example.com", false},
          Case{"httpsx://example.com", false}, Case{" https://example.com", false}, Case{"--help", false},
          Case{"example.com", false}, Case{"", false}}) {
        EXPECT_EQ(IsOpenableLink(c.url), c.opened) << c.url;
    }
}

struct LinkLengthCase {
    const char* name;
    size_t length;
    bool opened;
};

struct LinkLength : ::testing::TestWithParam<LinkLengthCase> {};

// Both openers follow the one rule: up to 2048 characters an address opens, beyond it the log
// says why, quoting only its beginning.
TEST_P(LinkLength, AddressesOpenUpToTheLimitOnBothOpeners) {
    const LinkLengthCase& c = GetParam();
    std::string url = "https://example.com/?q=";
    // The beginning is 23 characters long and the rest is filled with "a". A case shorter than 23
    // would cut the beginning off, so lengths have to stay above that.
    url.resize(c.length, 'a');
    std::vector<std::string> log;
    std::vector<std::vector<std::string>> started;
    DesktopLinks desktop([&](const std::string& line) { log.push_back(line); },
                         [&](const std::vector<std::string>& argv) {
                             started.push_back(argv);
                             // Reporting success keeps a failed-start line out of the log, which
                             // must be empty for addresses that open.
                             return true;
                         });
    // Shares the log with the desktop opener, so a refusal has to appear twice with the same
    // wording.
    RecordingLinks recording([&](const std::string& line) { log.push_back(line); });
    desktop.OpenUrl(url);
    recording.OpenUrl(url);
    EXPECT_EQ(IsOpenableLink(url), c.opened);
    if (c.opened) {
        EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
        EXPECT_EQ(recording.Opened(), std::vector<std::string>{url});
        EXPECT_TRUE(log.empty());
    } else {
        EXPECT_TRUE(started.empty());
        EXPECT_TRUE(recording.Opened().empty());
        // Quotes the first 64 characters and gives the full length, for example "(2049
        // characters)", so even the address of a mebibyte makes a short line.
        const std::string line = "Refused to open \"" + url.substr(0, 64) + "...\" (" +
                                 std::to_string(c.length) +
                                 " characters): only addresses of up to 2048 characters are opened";
        EXPECT_EQ(log, (std::vector<std::string>{line, line}));
    }
}

// 2048 is the last length that opens and 2049 the first that is refused; the neighbours on both
// sides would catch a comparison that is off by one.
INSTANTIATE_TEST_SUITE_P(AroundTheLimit, LinkLength,
                         ::testing::Values(LinkLengthCase{"Short", 40, true},
                                           LinkLengthCase{"OneUnderTheLimit", 2047, true},
                                           LinkLengthCase{"AtTheLimit", 2048, true},
                                           LinkLengthCase{"OneOverTheLimit", 2049, false},
                                           LinkLengthCase{"AMebibyte", 1 << 20, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(LinkPolicy, ARefusedOverlongAddressIsQuotedInWholeCharacters) {
    // These 23 bytes are followed by characters of two bytes each, so characters start at odd
    // offsets. One starts at offset 63 (23 + 20 * 2), and a cut after 64 bytes would split it; the
    // quote keeps 63. The loop stops at 2049 bytes, just over the limit.
    std::string url = "https://example.com/?q=";
    while (url.size() <= 2048) url += "\u00e9";
    // The 64th byte is the first half of a character: the quote stops before it.
    EXPECT_TRUE(RefusedLinkLine(url).starts_with("Refused to open \"" + url.substr(0, 63) + "...\" ("));
}

TEST(DesktopLinks, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> log;
    // The starter below captures this by reference, so clearing it later makes the next start fail
    // on the same object.
    bool startWorks = true;
    DesktopLinks links([&](const std::string& line) { log.push_back(line); },
                       [&](const std::vector<std::string>& argv) {
                           started.push_back(argv);
                           return startWorks;
                       });
    // The space, semicolon and dollar sign must arrive unchanged inside a single argument.
    links.OpenUrl("https://example.com/a b;$(reboot)");
    links.OpenUrl("file:///etc/passwd");
    startWorks = false;
    links.OpenUrl("mailto:help@example.com");
    // The refused file address never reaches the starter. The mail address is listed although its
    // start failed, because the starter records before it returns.
    EXPECT_EQ(started,
              (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.com/a b;$(reboot)"},
                                                     {"xdg-open", "mailto:help@example.com"}}));
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "Refused to open \"file:///etc/passwd\": only http, https and mailto addresses are opened",
                  "Could not start xdg-open for \"mailto:help@example.com\""}));
}

TEST(DesktopLinks, SpawnsAProgramFromThePathWithoutAShell) {
    // The program "true" ignores its arguments and succeeds, so the semicolon has no effect as
    // long as the text is passed as plain data. A program that can't be found and an empty
    // argument list both give false.
    EXPECT_TRUE(DesktopLinks::SpawnDetached({"true", "ignored; false"}));
    EXPECT_FALSE(DesktopLinks::SpawnDetached({"kerbside-no-such-program"}));
    EXPECT_FALSE(DesktopLinks::SpawnDetached({}));
}

TEST(RecordingLinks, RefusesWhatTheDesktopRefuses) {
    std::vector<std::string> log;
    RecordingLinks links([&](const std::string& line) { log.push_back(line); });
    // The refusal must read exactly as the desktop's does, and only the second address may be
    // recorded as opened.
    links.OpenUrl("javascript:alert(1)");
    links.OpenUrl("https://example.com");
    EXPECT_EQ(links.Opened(), std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(
        log,
        std::vector<std::string>{
            "Refused to open \"javascript:alert(1)\": only http, https and mailto addresses are opened"});
}

TEST(ShareSheets, TheDesktopPutsTheMessageOnTheClipboardAndTellsThePlayer) {
    std::string clipboard;
    std::vector<std::string> told;
    ClipboardShareSheet sheet([&](const std::string& text) { clipboard = text; },
                              [&](const std::string& line) { told.push_back(line); });
    sheet.Share(
        {"'Game Subject' For Generic Share", "'Game Title' Here For Generic Share", "Message + Game Link"});
    // Only the text goes to the clipboard; subject and title are dropped. The player is told once,
    // with the fixed notice.
    EXPECT_EQ(clipboard, "Message + Game Link");
    EXPECT_EQ(told, std::vector<std::string>{ClipboardShareSheet::kCopiedNotice});
}

TEST(ShareSheets, AndroidStartsAPlainTextSendIntentOnTheGamesActivity) {
    RecordingAndroidBridge bridge;
    AndroidShareSheet sheet(bridge, "org.kerbside.engine.PlayerActivity");
    sheet.Share({"Subject", "Title", "Text"});
    // The bridge lists each Java call in order, and "#1" marks the Intent created in the first
    // line. Each constant is fetched from its class before the call that uses it. The activity
    // comes from the class name given to the constructor, and starting it must be the last step.
    EXPECT_EQ(bridge.Calls(),
              (std::vector<std::string>{
                  "new android.content.Intent",
                  "get android.content.Intent.ACTION_SEND",
                  "android.content.Intent#1.setAction(android.content.Intent.ACTION_SEND)",
                  "android.content.Intent#1.setType(\"text/plain\")",
                  "get android.content.Intent.EXTRA_SUBJECT",
                  "android.content.Intent#1.putExtra(android.content.Intent.EXTRA_SUBJECT, \"Subject\")",
                  "get android.content.Intent.EXTRA_TITLE",
                  "android.content.Intent#1.putExtra(android.content.Intent.EXTRA_TITLE, \"Title\")",
                  "get android.content.Intent.EXTRA_TEXT",
                  "android.content.Intent#1.putExtra(android.content.Intent.EXTRA_TEXT, \"Text\")",
                  "get org.kerbside.engine.PlayerActivity.currentActivity",
                  "org.kerbside.engine.PlayerActivity.currentActivity.startActivity("
                  "android.content.Intent#1)",
              }));
}

}  // namespace
}  // namespace kerbside::testing
