#include "scenes/save_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"

namespace kerbside::testing {
namespace {

SaveNotice* FindNotice(Engine& engine) {
    SaveNotice* found = nullptr;
    engine.ForEachObject([&](SceneObject& o) {
        if (!found) found = o.GetComponent<SaveNotice>();
    });
    return found;
}

// Both scenes tell the player, for as long as it holds, that progress cannot be saved; a store in
// memory on purpose (no path) shows nothing.
TEST(SaveNotice, ShowsInBothScenesWhileProgressCannotBeSaved) {
    RegisterGameTypes();
    for (const bool saving : {false, true}) {
        for (const int scene : {0, 1}) {
            SCOPED_TRACE(std::string(saving ? "saving" : "not saving") + ", scene " + std::to_string(scene));
            TypeRegistry::ResetStatics();
            // A folder that cannot be made: the store runs in memory only.
            StoreOptions options;
            if (!saving) options.path = "/proc/self/no-such-folder/progress.db";
            options.log = [](const std::string&) {};
            PrefsStore store(options);
            Engine engine(store, GameScenes());
            engine.LoadScene(scene);
            for (int i = 0; i < 2; ++i) engine.RunFrame(1.0 / 60.0);
            SaveNotice* notice = FindNotice(engine);
            ASSERT_TRUE(notice && notice->notice && notice->noticeText);
            EXPECT_EQ(notice->notice->ActiveInHierarchy(), !saving);
            EXPECT_EQ(notice->noticeText->text,
                      saving ? "" : "Progress cannot be saved: the progress file cannot be used");
        }
    }
}

}  // namespace
}  // namespace kerbside::testing
