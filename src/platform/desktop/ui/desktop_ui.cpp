#include "platform/desktop/ui/desktop_ui.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/desktop/ui/dashboard_view.h"
#include "platform/desktop/ui/drive_input_mapper.h"
#include "platform/desktop/ui/font_set.h"
#include "platform/desktop/ui/inspector.h"
#include "platform/desktop/ui/minimap_view.h"
#include "platform/desktop/ui/pointer_router.h"
#include "platform/desktop/ui/pointer_tracker.h"
#include "platform/desktop/ui/touch_controls.h"
#include "platform/desktop/ui/ui_component_drawer.h"
#include "platform/desktop/ui/ui_hit_list.h"
#include "platform/desktop/ui/ui_layout.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/steering_buttons.h"
#include "platform/engine/ui_components.h"
#include "platform/minimap/minimap_content.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

namespace {

constexpr float kAxisRange = 32767.0f;

// The dashboard, pedals and minimap belong to driving: not to the garage's showroom car, nor to a
// car the game holds still.
bool Drives(const CarController& car) {
    // A car without a rigid body still counts as driven; only a kinematic body marks one held
    // still.
    if (!car.Owner().ActiveInHierarchy() || car.customizationMode) return false;
    const auto* body = car.Owner().GetComponent<RigidBody>();
    return !body || !body->kinematic;
}

// SDL names are lower case, so "a" becomes "Pad A" and a button without a name becomes "Pad
// Unknown". Press and release both go through here, so the name put in the held set is the one
// taken out.
std::string PadButtonName(uint8_t button) {
    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button));
    std::string text = name ? name : "unknown";
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return "Pad " + text;
}

// SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and the
// clamp brings it back.
float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(float(SDL_GameControllerGetAxis(pad, axis)) / kAxisRange, -1.0f, 1.0f);
}

}  // namespace

struct DesktopUi::State {
    SDL_Window* window = nullptr;
    bool deviceReady = false;
    FontSet fonts;
    UiComponentDrawer drawer;
    UiHitList hits;
    TouchControls pedals;
    Inspector inspector;
    PointerTracker pointers;
    UiActions actions;
    // keysDown holds presses since the last EndFrame; keysHeld holds keys until their release or a
    // loss of focus.
    std::unordered_set<std::string> keysDown, keysHeld;
    // Right-mouse drag for the camera, in window points this frame.
    bool lookDragging = false;
    float lookDragX = 0;
    PointerRouter router;
    // Opened controllers, owned here and closed on removal or destruction. The last in the list is
    // the one that is read.
    std::vector<SDL_GameController*> pads;
    Ref<SteeringButtons> steering;
    const Engine* steeringEngine = nullptr;
    uint64_t steeringScene = 0;
    // Tells a scene that has no steering buttons from one whose buttons have since gone; only the
    // latter is searched again within the same scene.
    bool steeringFound = false;
    // Every ImGui window of the last frame (controls, the inspector, an open dropdown list).
    std::vector<UiRect> imguiWindows;

    // In window points, the unit of SDL's mouse events, which can differ from drawable pixels on a
    // high-density display.
    float WindowWidth() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return float(w);
    }
    float WindowHeight() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return float(h);
    }

    // With no pad connected, the controls keep their default values.
    PadControls ReadPad() const {
        PadControls controls;
        if (pads.empty()) return controls;
        SDL_GameController* pad = pads.back();
        controls.stickX = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        controls.throttleTrigger = std::max(0.0f, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        controls.brakeTrigger = std::max(0.0f, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        controls.handbrakeButton = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
        return controls;
    }
};

DesktopUi::DesktopUi(SDL_Window* window, void* glContext) : state_(std::make_unique<State>()) {
    state_->window = window;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay's state is written to disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
}

// The backends keep their data in the ImGui context, so both shut down before it is destroyed. The
// GL context must still be current for the renderer's objects to be freed.
DesktopUi::~DesktopUi() {
    for (SDL_GameController* pad : state_->pads) SDL_GameControllerClose(pad);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

std::vector<ShownControl> DesktopUi::ShownControls() const {
    const State& s = *state_;
    std::vector<ShownControl> shown;
    auto add = [&](std::string command, const UiRect& r) {
        shown.push_back({std::move(command), r.x, r.y, r.width, r.height});
    };
    for (const UiHit& hit : s.hits.Hits()) {
        const Button* button = hit.button.Get();
        // Only what a tap on its middle would press, not what a panel covers.
        if (!button || s.hits.Topmost(hit.rect.x + hit.rect.width / 2, hit.rect.y + hit.rect.height / 2) != &hit)
            continue;
        for (const ButtonBinding& binding : button->bindings) {
            auto text = binding.argument.As<std::string>();
            add(text ? *text : binding.operation, hit.rect);
        }
    }
    if (s.pedals.visible) {
        add("touch:left", s.pedals.left);
        add("touch:right", s.pedals.right);
        add("touch:brake", s.pedals.brake);
        add("touch:throttle", s.pedals.throttle);
    }
    return shown;
}

void DesktopUi::ProcessEvent(const SDL_Event& event) {
    State& s = *state_;
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
        case SDL_KEYDOWN: {
            // A key held down repeats; only its first event counts as a press.
            if (event.key.repeat) break;
            // Checked before the text field test, so the inspector can be toggled while typing.
            if (event.key.keysym.sym == SDLK_F1) s.inspector.visible = !s.inspector.visible;
            // Typing into a field is not driving.
            if (ImGui::GetIO().WantTextInput) break;
            std::string name = SDL_GetKeyName(event.key.keysym.sym);
            s.keysDown.insert(name);
            s.keysHeld.insert(std::move(name));
            break;
        }
        // Not subject to the text field test: a key pressed before a field took focus must still
        // be let go.
        case SDL_KEYUP:
            s.keysHeld.erase(SDL_GetKeyName(event.key.keysym.sym));
            break;
        // Pad buttons go among the keys as "Pad A", "Pad Y", ..., so a button can be bound to one.
        case SDL_CONTROLLERBUTTONDOWN:
            s.keysDown.insert(PadButtonName(event.cbutton.button));
            s.keysHeld.insert(PadButtonName(event.cbutton.button));
            break;
        case SDL_CONTROLLERBUTTONUP:
            s.keysHeld.erase(PadButtonName(event.cbutton.button));
            break;
        // Touches also arrive as mouse events from SDL_TOUCH_MOUSEID; they are read as fingers below.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_RIGHT)
                s.lookDragging = true;
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                s.pointers.Press(PointerTracker::kMouse, float(event.button.x), float(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Summed, because several motion events can arrive within one frame; EndFrame sets it
            // back to zero.
            if (event.motion.which != SDL_TOUCH_MOUSEID && s.lookDragging) s.lookDragX += float(event.motion.xrel);
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                s.pointers.Move(PointerTracker::kMouse, float(event.motion.x), float(event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_RIGHT)
                s.lookDragging = false;
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                s.pointers.Release(PointerTracker::kMouse, float(event.button.x), float(event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window.
            const float x = event.tfinger.x * s.WindowWidth(), y = event.tfinger.y * s.WindowHeight();
            // Each finger is tracked under its own id, beside the mouse under kMouse, so several
            // presses can go on at once.
            const int64_t key = int64_t(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN)
                s.pointers.Press(key, x, y);
            else if (event.type == SDL_FINGERMOTION)
                s.pointers.Move(key, x, y);
            else
                s.pointers.Release(key, x, y);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event carries a device index, while the removal event below carries an
            // instance id, so the two can't be compared with each other. The newest pad goes to
            // the back and becomes the active one.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) s.pads.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto gone = std::find_if(s.pads.begin(), s.pads.end(), [&](SDL_GameController* pad) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
            });
            if (gone != s.pads.end()) {
                SDL_GameControllerClose(*gone);
                s.pads.erase(gone);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys and fingers released while the window is away would otherwise stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                s.lookDragging = false;
                s.keysHeld.clear();
                s.pointers.ReleaseAll();
                s.router.Clear();
            }
            break;
        default:
            break;
    }
}

// Runs queued changes first, then routes pointers, fills the engine's input and finally writes the
// car's controls. Call it after the frame's events and before the engine's update.
void DesktopUi::FeedInput(Engine& engine) {
    State& s = *state_;
    // Changes made on screen last frame, before this frame's work sees the controls.
    UiActions due;
    // Swapped out before running, so an action that queues another doesn't disturb the loop; the
    // new one waits for the next frame.
    due.swap(s.actions);
    for (auto& action : due) action();

    // The hit areas and windows are those of the last Draw. Before the first one, both are empty.
    s.router.Route(s.pointers.Pointers(), s.hits, s.pedals, s.imguiWindows);

    InputState& input = engine.Input();
    input.keysDown = s.keysDown;
    input.keysHeld = s.keysHeld;
    // At least 1, as a zero-sized window would otherwise cause a division by zero below.
    const float windowWidth = std::max(1.0f, s.WindowWidth()),
                windowHeight = std::max(1.0f, s.WindowHeight());
    // Converts window points to engine pixels: a 1280 point window with a 1920 pixel screen gives
    // a factor of 1.5, so x = 200 becomes 300.
    input.touches = s.pointers.Touches(float(engine.screenWidth) / windowWidth,
                                       float(engine.screenHeight) / windowHeight, float(engine.screenHeight));

    const TouchPedals pedals = s.pedals.Read(s.pointers.Pointers());
    // The scene's steering look follows the on-screen buttons while they are held. Looked up once
    // per scene (hidden ones too), and again when the one found has gone with its engine: a walk
    // of the scene every frame would find nothing in most scenes.
    if (s.steeringEngine != &engine || s.steeringScene != engine.SceneLoads() ||
        (s.steeringFound && !s.steering)) {
        s.steeringEngine = &engine;
        s.steeringScene = engine.SceneLoads();
        s.steering = engine.FindObjectOfType<SteeringButtons>(/*includeInactive=*/true);
        s.steeringFound = s.steering.Get() != nullptr;
    }
    // Both sides are set every frame, released ones included, so letting go also brings the look
    // back.
    if (SteeringButtons* steering = s.steering.Get(); steering && steering->Owner().ActiveInHierarchy()) {
        steering->SetLeft(pedals.left);
        steering->SetRight(pedals.right);
    }

    // Stops before the car's input is written, leaving it to whatever else drives. Keys, touches
    // and the steering look have already been fed.
    if (autodrive) return;
    CarController* car = FindPlayerCar(engine);
    if (!car) return;
    car->input = DriveInputMapper::Map(s.keysHeld, s.ReadPad(), pedals);
}

void DesktopUi::Draw(Engine& engine, int drawableWidth, int /*drawableHeight*/) {
    State& s = *state_;
    const float windowWidth = std::max(1.0f, s.WindowWidth()),
                windowHeight = std::max(1.0f, s.WindowHeight());
    const UiLayout layout(windowWidth, windowHeight, topStrip_, bottomStrip_);
    const float pixelsPerPoint = std::max(1.0f, float(drawableWidth) / windowWidth);
    // Fonts keep the window's own scale, so a banner coming and going does not remake the atlas.
    if (s.fonts.Prepare(UiLayout(windowWidth, windowHeight).Scale(), pixelsPerPoint)) {
        ImGuiStyle style;
        ImGui::StyleColorsDark(&style);
        style.ScaleAllSizes(s.fonts.Scale());
        ImGui::GetStyle() = style;
        // The first frame makes the font texture with the renderer's other objects.
        if (s.deviceReady) {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    s.deviceReady = true;

    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    s.hits.Clear();

    // The driving panels first: scene UI (a pause menu, a mission board) is drawn over them.
    CarController* car = FindPlayerCar(engine);
    const bool driving = car && Drives(*car);
    if (driving) {
        const MinimapContent map = MinimapContent::Collect(engine);
        if (map.areaFromScene || !map.markers.empty()) MinimapView::Draw(list, layout, map);
        // The scene's dashboard, when it has one, says what is shown and can be switched off.
        const auto* dashboard = engine.FindObjectOfType<VehicleDashboard>();
        if (!dashboard)
            DashboardView::Draw(list, layout, s.fonts, DashboardReadout::Of(*car));
        else if (dashboard->IsEnabled())
            DashboardView::Draw(list, layout, s.fonts, DashboardReadout::Of(*dashboard));
    }
    s.pedals.visible = driving && !autodrive;
    s.pedals.Layout(layout, engine.App().controlsScale, engine.App().pedalsOnLeft);
    s.pedals.Draw(list, s.fonts, s.pedals.Read(s.pointers.Pointers()));

    const auto held = s.router.Held();
    s.drawer.Draw({engine, layout, s.fonts, list, held, s.hits, s.actions});
    s.inspector.Draw(engine, layout, s.actions);
    if (overlay) overlay(windowWidth, windowHeight);

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    // By the fingers' own positions, not ImGui's idea of the mouse, which touches do not move.
    s.imguiWindows.clear();
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        if (window->Active && !window->Hidden && !(window->Flags & ImGuiWindowFlags_ChildWindow))
            s.imguiWindows.push_back({window->Pos.x, window->Pos.y, window->Size.x, window->Size.y});
}

// Adds up mouse drag and right stick. A drag is a distance already, so 50 points turn 20 degrees
// whatever the frame rate; the stick is a speed, so half deflection over 0.02 s turns 1.5 degrees.
// Call it before EndFrame, which clears both the drag and the "C" press.
DesktopUi::LookInput DesktopUi::Look(float realDelta) const {
    constexpr float kDegreesPerPoint = 0.4f, kStickDegreesPerSecond = 150, kStickDeadZone = 0.2f;
    const State& s = *state_;
    LookInput look;
    look.toggleView = s.keysDown.count("C") > 0;
    if (s.lookDragging) {
        look.held = true;
        look.degrees = s.lookDragX * kDegreesPerPoint;
    }
    if (!s.pads.empty()) {
        const float stick = Axis(s.pads.back(), SDL_CONTROLLER_AXIS_RIGHTX);
        // Small deflections are ignored, so a stick that doesn't rest exactly at centre neither
        // turns the camera nor marks it as held.
        if (std::abs(stick) > kStickDeadZone) {
            look.held = true;
            look.degrees += stick * kStickDegreesPerSecond * realDelta;
        }
    }
    return look;
}

// Ends what lasts one frame; held keys and an ongoing drag carry over.
void DesktopUi::EndFrame(Engine& engine) {
    State& s = *state_;
    s.lookDragX = 0;
    s.keysDown.clear();
    // The engine was given its own copy of the presses in FeedInput, so clearing ours alone would
    // leave them set there.
    engine.Input().keysDown.clear();
    s.pointers.EndFrame();
}

}  // namespace kerbside
