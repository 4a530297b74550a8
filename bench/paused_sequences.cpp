// The driving scene left paused for ten real minutes, headless: prints how many sequences are
// live at the start and at the end, so a behaviour that starts one every frame shows as a pile.
#include <cstdio>
#include <filesystem>

#include "menu/main_scene_handler.h"
#include "platform/headless/headless_game.h"
#include "platform/store/prefs_store.h"
#include "scenes/game_scenes.h"

namespace kerbside {
namespace {

constexpr double kPausedScale = 0.0001;
constexpr int kFrames = 10 * 60 * 60;

int Run() {
    const auto path = std::filesystem::temp_directory_path() / "kerbside_paused_bench.db";
    std::filesystem::remove(path);
    size_t before = 0, after = 0;
    {
        PrefsStore store(StoreOptions{path.string(), [](const std::string&) {}});
        RegisterGameTypes();
        HeadlessGame game(store, GameScenes());
        MainSceneHandler::WhichLevel = true;
        Engine& engine = game.GetEngine();
        engine.LoadScene(1);
        game.RunFrames(3);
        engine.Time().timeScale = kPausedScale;
        before = engine.Sequences().LiveCount();
        game.RunFrames(kFrames);
        after = engine.Sequences().LiveCount();
    }
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
    std::printf("paused 10 min (time scale %g, %d frames): live sequences %zu at the start, %zu at the end\n",
                kPausedScale, kFrames, before, after);
    return 0;
}

}  // namespace
}  // namespace kerbside

int main() {
    return kerbside::Run();
}
