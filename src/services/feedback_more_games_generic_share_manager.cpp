/*
 * Opens the store page, the developer's page and the system share sheet for the game. Each action
 * looks up its platform service when called, and if that is missing it writes a log line and does
 * nothing else. The texts and addresses are reflected fields, read at the moment of the call, so a
 * change takes effect on the next one.
 */
#include "services/feedback_more_games_generic_share_manager.h"

#include "build_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/singleton.h"
#include "platform/os/share_sheet.h"
#include "platform/os/system_links.h"

namespace kerbside {

KERBSIDE_REFLECT(FeedbackMoreGamesGenericShareManager, Behaviour) {
    KERBSIDE_STATICS(instance);
    KERBSIDE_FIELDS(FeedbackAndroidPackageName, DeveloperPageLinkAndroid, GameTitleAndroid,
                    GameSubjectAndroid, GameMessageToShareAndroid);
    KERBSIDE_OPS(Instance, OpenFeedback, OpenMoreGames, OpenShareIt);
}

// The page address starts from the build settings, and the reflected field can still replace it.
FeedbackMoreGamesGenericShareManager::FeedbackMoreGamesGenericShareManager()
    : DeveloperPageLinkAndroid(build_settings::kDeveloperPageUrl) {}

FeedbackMoreGamesGenericShareManager* FeedbackMoreGamesGenericShareManager::Instance() {
    return Singleton<FeedbackMoreGamesGenericShareManager>::Instance(instance,
                                                                     "FeedbackMoreGamesGenericShareManager");
}

void FeedbackMoreGamesGenericShareManager::Awake() {
    Singleton<FeedbackMoreGamesGenericShareManager>::Claim(*this, instance);
}

void FeedbackMoreGamesGenericShareManager::OpenFeedback() {
    // An empty package name still opens the store, at "?id=".
    if (SystemLinks* links = Links())
        links->OpenUrl(std::string(build_settings::kStoreUrl) + kDetailsPath + FeedbackAndroidPackageName);
}

void FeedbackMoreGamesGenericShareManager::OpenMoreGames() {
    if (SystemLinks* links = Links()) links->OpenUrl(DeveloperPageLinkAndroid);
}

void FeedbackMoreGamesGenericShareManager::OpenShareIt() {
    ShareSheet* sheet = GetEngine().Services().Get<ShareSheet>();
    if (!sheet) {
        GetLog().Write("FeedbackMoreGamesGenericShareManager: no share sheet");
        return;
    }
    // The three texts are matched by position: subject, then title, then message. Swapping them
    // would still compile, since all are strings.
    sheet->Share({GameSubjectAndroid, GameTitleAndroid, GameMessageToShareAndroid});
}

// Callers must test for null; the missing service has already been logged here.
SystemLinks* FeedbackMoreGamesGenericShareManager::Links() const {
    SystemLinks* links = GetEngine().Services().Get<SystemLinks>();
    if (!links) GetLog().Write("FeedbackMoreGamesGenericShareManager: no system links");
    return links;
}

}  // namespace kerbside
