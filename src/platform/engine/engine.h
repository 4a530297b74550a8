#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/input_state.h"
#include "platform/engine/log.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_load.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sequence_scheduler.h"
#include "platform/engine/service_registry.h"

namespace kerbside {

class PrefsStore;
class NavAgent;
class NavObstacle;
class Collider;
class Terrain;
class Precipitation;
class Camera;

struct GameTime {
    double timeScale = 1.0;
    double deltaTime = 0;          // game seconds of this frame
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;               // game seconds since start
    double realTime = 0;           // real seconds since start
    uint64_t frameCount = 0;
    // One slow frame must not throw the game forward.
    double maximumDeltaTime = 1.0 / 3.0;
};

// Settings and requests of the application that drivers carry out.
struct Application {
    void Quit() { quitRequested = true; }
    bool quitRequested = false;
    int targetFrameRate = -1;  // -1: the platform's default
    int sleepTimeout = -2;     // -1: never sleep; -2: the system's setting
    bool audioPaused = false;
    std::vector<std::string> openedUrls;
    // The driver's handler for links; the request is recorded either way.
    std::function<void(const std::string&)> urlHandler;
    // What the player's settings ask of the driver, which follows them from the next frame on.
    float effectsVolume = 1;  // every sound but the music, 0..1
    struct Display {
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool operator==(const Display&) const = default;
    } display;
    float controlsScale = 1;    // the on-screen driving controls' size
    bool pedalsOnLeft = false;  // the pedals left and the steering right, for left-handed play
    bool minimapNorthUp = false;  // the minimap keeps north up instead of turning with the car
};

struct RenderSettings {
    float ambientIntensity = 1.0f;
    Color ambientColor{0.5f, 0.5f, 0.55f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.01f;
    Color skyColor{0.55f, 0.72f, 0.92f, 1};
};

struct SceneDefinition {
    std::string name;
    std::function<void(Engine&)> build;
};

// The engine core: objects, components, the frame loop, time, sequences and scene loading.
// Drivers feed it time, input and physics, and draw what it holds.
class Engine final : private PhysicsEventSink {
public:
    Engine(PrefsStore& store, std::vector<SceneDefinition> scenes);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, for the game's static accessors; null when none runs.
    static Engine* Current();

    // One frame, in the fixed frame order; `render` is the driver's step 7.
    void RunFrame(double realDelta, const std::function<void()>& render = {});

    // Loads scene 0 at once, as a starting process does before its first frame.
    void LoadFirstScene();
    // Scenes by build index. Loads take effect at the start of the next frame.
    void LoadScene(int buildIndex);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    int ActiveSceneIndex() const { return activeScene_; }
    // Scenes activated so far; a driver that caches per scene sees a load, also of the same scene.
    uint64_t SceneLoads() const { return sceneLoads_; }
    // A load was asked for and its scene has not activated yet (held or not).
    bool SceneLoadPending() const { return requestedScene_ >= 0 || asyncLoad_ != nullptr; }
    const std::string& ActiveSceneName() const;
    int SceneCount() const { return int(scenes_.size()); }
    bool IsBuildingScene() const { return building_ > 0; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroyed at the end of this frame (queued while a frame runs).
    void Destroy(SceneObject& object);
    void DestroyImmediate(SceneObject& object);
    void KeepAcrossLoads(SceneObject& object);

    // First active object with that name / tag, depth-first in creation order.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        FindObject([&](SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; }, includeInactive);
        return found;
    }
    Component* FindComponentOfType(const TypeInfo& type, bool includeInactive = false) const;
    // The first live object, depth-first, that matches; the walk stops there, and skips inactive
    // branches unless asked not to. Lookups run every frame on the desktop, so they must not walk on.
    SceneObject* FindObject(const std::function<bool(SceneObject&)>& match,
                            bool includeInactive = false) const;
    // Every live object, depth-first, kept ones included.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_; }
    // Every attached navigation agent, obstacle to walkers, collider and terrain in attach order, for
    // the steps that go through them each frame without walking the scene. One destroyed in this
    // frame is still listed (IsDestroyed) until the frame ends.
    const std::vector<NavAgent*>& NavAgents() const { return navAgents_; }
    const std::vector<NavObstacle*>& NavObstacles() const { return navObstacles_; }
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    const std::vector<Terrain*>& Terrains() const { return terrains_; }
    // The camera that draws the scene: the one on the first object tagged "MainCamera" that is active
    // in the hierarchy, in the order cameras were attached; null when none is. Kept in a list, so
    // what asks every frame (the renderer, markers, the garage orbit) does not walk the scene.
    Camera* MainCamera() const;
    // Height of the ground made by an active terrain at a world x/z point; false where none is.
    bool GroundHeightAt(Vec3 point, float& height) const;
    // Rain and snow whose objects are active in the hierarchy, enabled or not, in the order they
    // became so. Kept as they come and go, so the renderer finds the weather without a walk.
    const std::vector<Precipitation*>& ActivePrecipitation() const { return activePrecipitation_; }

    GameTime& Time() { return time_; }
    const GameTime& Time() const { return time_; }
    Application& App() { return app_; }
    RenderSettings& Render() { return render_; }
    InputState& Input() { return input_; }
    Log& GetLog() { return log_; }
    Random& GetRandom() { return random_; }
    PrefsStore& Store() { return store_; }
    SequenceScheduler& Sequences() { return sequences_; }
    SequenceClock Clock() const { return {time_.time, time_.realTime, time_.frameCount}; }
    void SetPhysics(PhysicsWorld* physics) { physics_ = physics; }
    // Interfaces to the outside world that the driver provides; not owned.
    ServiceRegistry& Services() { return services_; }
    void OpenURL(const std::string& url);
    // The driver reports the window losing focus or being minimised (false) and coming back
    // (true); started, enabled, active behaviours hear of each change once.
    void SetApplicationFocus(bool focused);
    bool HasApplicationFocus() const { return focused_; }

    // Screen size in pixels, for projections and UI layout.
    int screenWidth = 1280;
    int screenHeight = 720;

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Precipitation;

    void ComponentAttached(Component& component);
    void Activated(SceneObject& object);
    void Deactivated(SceneObject& object);
    void Awaken(Behaviour& behaviour);
    void RunPendingAwakes();
    void DestroyTree(SceneObject& object);
    void ReleaseGraveyard();
    void CompactBehaviours();
    void ApplySceneLoad();
    void StepNavigation(float deltaTime);
    void ActivateScene(int buildIndex);

    void TriggerEntered(SceneObject& body, SceneObject& trigger) override;
    void Contacted(SceneObject& a, SceneObject& b, Vec3 relativeVelocity) override;

    PrefsStore& store_;
    std::vector<SceneDefinition> scenes_;
    Log log_;
    Random random_;
    GameTime time_;
    Application app_;
    RenderSettings render_;
    InputState input_;
    SequenceScheduler sequences_{log_};
    PhysicsWorld* physics_ = nullptr;
    ServiceRegistry services_;
    GraphicsQuality quality_;

    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where one was destroyed
    size_t deadBehaviours_ = 0;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> pendingAwake_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Precipitation*> activePrecipitation_;
    std::vector<std::shared_ptr<EngineObject>> graveyard_;
    std::vector<NavAgent*> navAgents_;
    std::vector<NavObstacle*> navObstacles_;
    std::vector<Collider*> colliders_;
    std::vector<Terrain*> terrains_;
    std::vector<Camera*> cameras_;

    int activeScene_ = -1;
    uint64_t sceneLoads_ = 0;
    int requestedScene_ = -1;
    std::shared_ptr<SceneLoad> asyncLoad_;
    int building_ = 0;
    bool inFrame_ = false;
    bool focused_ = true;
};

}  // namespace kerbside
