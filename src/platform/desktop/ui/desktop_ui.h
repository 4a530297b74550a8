#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/desktop/ui/shown_control.h"

struct SDL_Window;
union SDL_Event;

namespace kerbside {

class Engine;

// Dear ImGui over the 3D view: the scene's UI components by their rect layout scaled to the
// window, the vehicle dashboard, the minimap, touch pedals and the F1 inspector. Also turns keys,
// mouse, touches and game controllers into the engine's input and the player car's DriveInput.
class DesktopUi {
public:
    DesktopUi(SDL_Window* window, void* glContext);
    ~DesktopUi();
    DesktopUi(const DesktopUi&) = delete;
    DesktopUi& operator=(const DesktopUi&) = delete;

    // Every SDL event goes here first.
    void ProcessEvent(const SDL_Event& event);
    // Before the engine's frame: fill its input and the player car's DriveInput.
    void FeedInput(Engine& engine);
    // Step 7 of the frame: draw the UI over the rendered scene (the driver swaps afterwards).
    void Draw(Engine& engine, int drawableWidth, int drawableHeight);
    // Strips along the top and bottom edges (shares of the height) that the scene's UI keeps clear of.
    void KeepClear(float topStrip, float bottomStrip) {
        topStrip_ = topStrip;
        bottomStrip_ = bottomStrip;
    }
    // After the frame: input that lasts one frame is cleared.
    void EndFrame(Engine& engine);

    // The player turning the chase camera this frame: a right-mouse drag or the right stick.
    struct LookInput {
        float degrees = 0;  // to turn by this frame
        bool held = false;
        bool toggleView = false;  // C: the bonnet view and back
    };
    LookInput Look(float realDelta) const;

    // The buttons and touch controls drawn last frame.
    std::vector<ShownControl> ShownControls() const;

    // Set by --autodrive: the car drives itself and the player's keys do not steer it.
    bool autodrive = false;
    // Drawn last, over everything, inside the UI frame (the simulated adverts), in window points.
    std::function<void(float width, float height)> overlay;

private:
    float topStrip_ = 0, bottomStrip_ = 0;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kerbside
