#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace kerbside {

class SystemLinks;
class ShareSheet;

// Rate the game in the store, show the maker's other games, share the game. Lives for the run.
class FeedbackMoreGamesGenericShareManager : public Behaviour {
    KERBSIDE_TYPE(FeedbackMoreGamesGenericShareManager)
public:
    static constexpr const char* kDetailsPath = "/store/apps/details?id=";

    std::string FeedbackAndroidPackageName;
    std::string DeveloperPageLinkAndroid;
    std::string GameTitleAndroid = "'Game Title' Here For Generic Share";
    std::string GameSubjectAndroid = "'Game Subject' For Generic Share";
    std::string GameMessageToShareAndroid = "Message + Game Link";

    FeedbackMoreGamesGenericShareManager();

    static FeedbackMoreGamesGenericShareManager* Instance();

    // The game's details page in the store.
    void OpenFeedback();
    void OpenMoreGames();
    void OpenShareIt();

protected:
    void Awake() override;

private:
    SystemLinks* Links() const;

    static inline Ref<FeedbackMoreGamesGenericShareManager> instance;
};

}  // namespace kerbside
