/*
 * Runs the game frame by frame and owns the object tree it works on. RunFrame applies a scene
 * load, then delivers starts, physics events, updates, due sequences and late updates before it
 * destroys, draws and closes the store's frame. The tree holds objects by shared pointer, while
 * flat lists of raw component pointers serve the per-frame walks. Hooks may attach or destroy
 * things in the middle of a walk, so a destroyed behaviour's slot is nulled, not erased, and
 * destroyed objects stay in memory in the graveyard until the walks are over.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/button_binding.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/nav_obstacle.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/render_components.h"
#include "platform/engine/terrain.h"
#include "platform/store/prefs_store.h"

namespace kerbside {

namespace {
Engine* current = nullptr;
// Frames an asynchronous load takes to reach 0.9, as a real load takes a while.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

Engine::Engine(PrefsStore& store, std::vector<SceneDefinition> scenes)
    : store_(store), scenes_(std::move(scenes)) {
    current = this;
    services_.Set<GraphicsQuality>(&quality_);
    // The first RunFrame loads scene 0 through this request, unless LoadFirstScene has done it
    // already.
    if (!scenes_.empty()) requestedScene_ = 0;
}

Engine::~Engine() {
    sequences_.StopAll();
    // A copy, because DestroyImmediate erases each root from roots_.
    auto roots = roots_;
    for (auto& root : roots) DestroyImmediate(*root);
    ReleaseGraveyard();
    // A newer engine may have taken the place since; it keeps it.
    if (current == this) current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

const std::string& Engine::ActiveSceneName() const {
    static const std::string none;
    return activeScene_ >= 0 ? scenes_[size_t(activeScene_)].name : none;
}

void Engine::RunFrame(double realDelta, const std::function<void()>& render) {
    inFrame_ = true;
    time_.unscaledDeltaTime = realDelta;
    // The cap comes before the scale: a 0.5 s frame at scale 2 gives 1/3 * 2 = 0.667 game seconds,
    // while realTime still gains 0.5.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realTime += realDelta;
    ++time_.frameCount;

    // 1. A load asked for in the last frame.
    ApplySceneLoad();

    // 2. Before-first-frame work. Behaviours created by a Start also start this frame.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        // One that is asleep, disabled or inactive stays in the list and is tried again next
        // frame.
        if (!b || !b->awoken_ || !b->enabled_ || !b->Owner().ActiveInHierarchy()) continue;
        // Cleared and marked started before the call: DestroyTree looks through this list only for
        // behaviours not yet started, so a Start that destroys its own object must leave no
        // pointer here.
        pendingStart_[i] = nullptr;
        b->started_ = true;
        b->Start();
    }
    std::erase(pendingStart_, nullptr);

    // 3. Physics and its trigger and contact events.
    if (physics_) physics_->Step(time_.deltaTime, *this);
    // Walkers move after it, in game time, the same in every driver; a driver's physics sees
    // where they went in its next step.
    StepNavigation(float(time_.deltaTime));

    // 4. Per-frame work; behaviours added meanwhile wait for their Start.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        // Null where a behaviour was destroyed. Slots are compacted only when the graveyard is
        // released, so the indices hold for the whole walk.
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled_ && b->Owner().ActiveInHierarchy()) b->Update();
    }

    // 5. Sequences whose wait is over.
    sequences_.ResumeDue(Clock());

    // 6. After-frame work, then the destroys queued during the frame.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled_ && b->Owner().ActiveInHierarchy()) b->LateUpdate();
    }
    // The size is read anew each pass, since an OnDestroy may queue more destroys while inFrame_
    // is set. An object queued twice is destroyed once.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (SceneObject* o = pendingDestroy_[i].Get()) DestroyImmediate(*o);
    pendingDestroy_.clear();

    // 7. The driver draws.
    if (render) render();

    // 8. This frame's writes go to the store's writer as one transaction.
    store_.EndFrame();

    inFrame_ = false;
    // Memory is freed only here, after the last hook and the drawing, so raw pointers held during
    // the frame stay valid.
    ReleaseGraveyard();
}

void Engine::SetApplicationFocus(bool focused) {
    // Losing focus and being minimised come as two events: one change is told once.
    if (focused == focused_) return;
    // Set before the hooks run, so HasApplicationFocus already gives them the new state.
    focused_ = focused;
    // Destroys asked for by a hook wait for the walk's end, so the list stays as it is walked.
    const bool wasInFrame = inFrame_;
    inFrame_ = true;
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled_ && b->Owner().ActiveInHierarchy()) b->OnApplicationFocus(focused);
    }
    inFrame_ = wasInFrame;
    // Inside a frame the queue and the graveyard are left to the frame loop, whose walks may still
    // hold pointers to these objects.
    if (wasInFrame) return;
    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (SceneObject* o = pendingDestroy_[i].Get()) DestroyImmediate(*o);
    pendingDestroy_.clear();
    ReleaseGraveyard();
}

void Engine::LoadFirstScene() {
    // Drops the constructor's request; otherwise the first frame would load scene 0 a second time.
    requestedScene_ = -1;
    ActivateScene(0);
}

void Engine::LoadScene(int buildIndex) {
    // A later call before the next frame replaces this one. A negative index reads as no request.
    requestedScene_ = buildIndex;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    // One asynchronous load is followed at a time; a new one takes the place of the last.
    asyncLoad_ = std::make_shared<SceneLoad>();
    asyncLoad_->buildIndex = buildIndex;
    return asyncLoad_;
}

void Engine::ApplySceneLoad() {
    if (auto load = asyncLoad_) {
        if (load->progress < 0.9f) {
            // From 0 the steps give about 0.3, 0.6 and then exactly 0.9, by the cap. The tiny
            // extra keeps rounding from leaving the third step just short, which would cost
            // another frame. Activation comes on the fourth call at the earliest.
            load->progress = std::min(0.9f, load->progress + 0.9f / kAsyncLoadFrames + 1e-6f);
        } else if (load->allowSceneActivation) {
            // Let go before activation, so a load that the new scene's Awake asks for is not wiped
            // out afterwards.
            asyncLoad_.reset();
            ActivateScene(load->buildIndex);
            load->progress = 1.0f;
            load->isDone = true;
            // A plain request, waiting or made by the new scene, is left for the next frame, so
            // one call activates one scene at most.
            return;
        }
    }
    if (requestedScene_ >= 0) {
        // Cleared first, for the same reason: a LoadScene from an Awake must survive this
        // activation.
        int index = std::exchange(requestedScene_, -1);
        ActivateScene(index);
    }
}

void Engine::ActivateScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        log_.Write("scene " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    // Whatever the old scene stored is on disk before it goes.
    store_.Flush();
    // A copy again, as the destroys change roots_. They are immediate even within a frame, so the
    // old scene's OnDestroy hooks run before the new one is built.
    auto roots = roots_;
    for (auto& root : roots)
        if (!root->keptAcrossLoads_) DestroyImmediate(*root);

    activeScene_ = buildIndex;
    ++sceneLoads_;
    // A scene brings its own look; nothing of the last one's sky, fog or light carries over.
    render_ = RenderSettings{};
    // While this is above zero, attached behaviours are queued in pendingAwake_ instead of waking
    // at once.
    ++building_;
    scenes_[size_t(buildIndex)].build(*this);
    --building_;
    ReportBrokenBindings(*this);
    RunPendingAwakes();
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    // With no parent, or a destroyed one, the object becomes a root.
    if (parent && !parent->IsDestroyed()) {
        object->parent_ = parent;
        // Under an inactive parent the object starts inactive, so behaviours attached to it do not
        // wake yet.
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    return *object;
}

void Engine::Destroy(SceneObject& object) {
    if (inFrame_)
        pendingDestroy_.push_back(&object);
    else
        DestroyImmediate(object);
}

void Engine::DestroyImmediate(SceneObject& object) {
    if (object.IsDestroyed()) return;
    auto self = std::static_pointer_cast<SceneObject>(object.shared_from_this());
    // Hooks run before the object is unlinked, so an OnDestroy can still reach its parent and
    // children.
    DestroyTree(object);
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    std::erase(siblings, self);
    // The graveyard keeps the whole branch alive, since the object still holds its children.
    graveyard_.push_back(self);
}

void Engine::DestroyTree(SceneObject& object) {
    bool wasActive = object.activeInHierarchy_;
    // Marked before any hook, so a DestroyImmediate on the same object from its own OnDestroy
    // returns at once.
    object.destroyed_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.IsDestroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            if (wasActive && b->awoken_ && b->enabled_) b->DeliverDisable();
            sequences_.StopOwnedBy(*b);
            if (b->awoken_) b->OnDestroy();
            // Ends whatever OnDestroy itself started; the earlier stop ended the runs from before.
            sequences_.StopOwnedBy(*b);
            // Nulled in place, so the listIndex_ of the others stays right.
            behaviours_[b->listIndex_] = nullptr;
            ++deadBehaviours_;
            if (!b->started_)
                std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
        } else if (wasActive) {
            c.OnDisable();
        }
        // Set after the hooks: during its own OnDisable and OnDestroy the component does not yet
        // count as destroyed.
        c.destroyed_ = true;
    }
    // Children go after the parent's components, so a parent's OnDestroy comes before its
    // children's.
    for (size_t i = 0; i < object.children_.size(); ++i) DestroyTree(*object.children_[i]);
}

void Engine::ReleaseGraveyard() {
    // The lists are cleared of destroyed components first, because the test reads each one and the
    // clear below frees them.
    if (!graveyard_.empty()) {
        auto destroyed = [](const auto* c) { return c->IsDestroyed(); };
        std::erase_if(navAgents_, destroyed);
        std::erase_if(navObstacles_, destroyed);
        std::erase_if(colliders_, destroyed);
        std::erase_if(terrains_, destroyed);
        std::erase_if(cameras_, destroyed);
    }
    graveyard_.clear();
    // Compacts once more than 256 slots are dead and they exceed a quarter of the list: 300 of
    // 1000 does it, 300 of 1300 does not.
    if (deadBehaviours_ > 256 && deadBehaviours_ * 4 > behaviours_.size()) CompactBehaviours();
}

void Engine::CompactBehaviours() {
    std::erase(behaviours_, nullptr);
    // DestroyTree nulls slots by this index, so each must follow its behaviour's move.
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = i;
    deadBehaviours_ = 0;
}

void Engine::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_) root = root->parent_;
    // ActivateScene looks at the mark on roots only, so keeping a child keeps its whole tree.
    root->keptAcrossLoads_ = true;
}

void Engine::ComponentAttached(Component& component) {
    SceneObject& owner = component.Owner();
    if (auto* agent = dynamic_cast<NavAgent*>(&component))
        navAgents_.push_back(agent);
    else if (auto* obstacle = dynamic_cast<NavObstacle*>(&component))
        navObstacles_.push_back(obstacle);
    else if (auto* collider = dynamic_cast<Collider*>(&component))
        colliders_.push_back(collider);
    else if (auto* terrain = dynamic_cast<Terrain*>(&component))
        terrains_.push_back(terrain);
    else if (auto* camera = dynamic_cast<Camera*>(&component))
        cameras_.push_back(camera);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        b->listIndex_ = behaviours_.size();
        behaviours_.push_back(b);
        // Queued even when inactive; it waits there until it is awake, enabled and active.
        pendingStart_.push_back(b);
        if (owner.ActiveInHierarchy()) {
            if (building_)
                pendingAwake_.push_back(b);
            else
                Awaken(*b);
        }
    } else if (owner.ActiveInHierarchy()) {
        // Other components have no Awake and are enabled at once, even while a scene is being
        // built.
        component.OnEnable();
    }
}

void Engine::Awaken(Behaviour& b) {
    // A behaviour can be queued twice when its object is switched off and on during a build; the
    // second turn ends here.
    if (b.awoken_ || b.IsDestroyed()) return;
    // Set before the call, so switching the object off and on inside Awake cannot run Awake again.
    b.awoken_ = true;
    b.Awake();
    if (!b.IsDestroyed() && b.enabled_ && b.Owner().ActiveInHierarchy()) b.DeliverEnable();
}

void Engine::RunPendingAwakes() {
    // Scene content is wired before any of it wakes, in creation order.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Behaviour* b = pendingAwake_[i];
        // One switched off since it was queued is passed over; Activated wakes it later.
        if (!b->IsDestroyed() && b->Owner().ActiveInHierarchy()) Awaken(*b);
    }
    pendingAwake_.clear();
}

void Engine::Activated(SceneObject& object) {
    // Components attached by these callbacks were woken or enabled as they were attached. One that
    // switches the object off again ends the round: the rest wake or are enabled when it comes on.
    const size_t count = object.components_.size();
    for (size_t i = 0; i < count && !object.IsDestroyed() && object.ActiveInHierarchy(); ++i) {
        Component& c = *object.components_[i];
        if (c.IsDestroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            // It was attached while the object was inactive. Awaken also delivers the enable,
            // hence the separate branch for those already awake.
            if (!b->awoken_) {
                if (building_)
                    pendingAwake_.push_back(b);
                else
                    Awaken(*b);
            } else if (b->enabled_) {
                b->DeliverEnable();
            }
        } else {
            c.OnEnable();
        }
    }
}

void Engine::Deactivated(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.IsDestroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            if (b->awoken_ && b->enabled_) b->DeliverDisable();
            // Runs are ended, not paused: switching the object on again does not resume them.
            // Coming after OnDisable, this also ends a run started there.
            sequences_.StopOwnedBy(*b);
        } else {
            c.OnDisable();
        }
    }
}

SceneObject* Engine::Find(std::string_view name) const {
    return FindObject([&](SceneObject& o) { return o.Name() == name; });
}

Camera* Engine::MainCamera() const {
    for (Camera* camera : cameras_) {
        const SceneObject& owner = camera->Owner();
        if (!camera->IsDestroyed() && owner.ActiveInHierarchy() && owner.CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    return FindObject([&](SceneObject& o) { return o.Tag() == tag; });
}

Component* Engine::FindComponentOfType(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    FindObject(
        [&](SceneObject& o) {
            for (const auto& c : o.Components())
                if (!c->IsDestroyed() && c->Type().IsA(type)) return (found = c.get()) != nullptr;
            return false;
        },
        includeInactive);
    return found;
}

namespace {
void Visit(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    if (o.IsDestroyed()) return;
    visit(o);
    const auto& children = o.Children();
    // Read by index with a fresh size, so children added by the visit are visited too.
    for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], visit);
}

SceneObject* Search(SceneObject& o, const std::function<bool(SceneObject&)>& match, bool includeInactive) {
    // Below an inactive object everything is inactive too.
    if (o.IsDestroyed() || (!includeInactive && !o.ActiveInHierarchy())) return nullptr;
    if (match(o)) return &o;
    const auto& children = o.Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (SceneObject* found = Search(*children[i], match, includeInactive)) return found;
    return nullptr;
}
}  // namespace

SceneObject* Engine::FindObject(const std::function<bool(SceneObject&)>& match, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (SceneObject* found = Search(*roots_[i], match, includeInactive)) return found;
    return nullptr;
}

void Engine::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    for (size_t i = 0; i < roots_.size(); ++i) Visit(*roots_[i], visit);
}

void Engine::StepNavigation(float deltaTime) {
    for (size_t i = 0; i < navAgents_.size(); ++i) {
        NavAgent& agent = *navAgents_[i];
        if (agent.IsDestroyed() || !agent.enabled || !agent.Owner().ActiveInHierarchy()) continue;
        if (!agent.Walk(deltaTime)) continue;
        SceneObject& object = agent.Owner();
        Vec3 position = object.Position();
        // Only the height changes. Where no terrain lies below, the object stays as Walk left it.
        if (GroundHeightAt(position, position.y)) object.SetPosition(position);
    }
}

// The point is taken by value because StepNavigation passes its y as the output too; by reference,
// the first height written would change what later terrains are compared with.
bool Engine::GroundHeightAt(Vec3 point, float& height) const {
    // Of overlapping terrains, the one whose surface is nearest the point's height.
    bool found = false;
    for (size_t i = 0; i < terrains_.size(); ++i) {
        const Terrain& terrain = *terrains_[i];
        const SceneObject& object = terrain.Owner();
        if (terrain.IsDestroyed() || !object.ActiveInHierarchy()) continue;
        // Undoes position, rotation and then scale to get terrain coordinates.
        const Vec3 offset = object.Rotation().Inverse() * (point - object.Position());
        const Vec3 scale = object.LossyScale();
        if (scale.x == 0 || scale.z == 0) continue;
        const float x = offset.x / scale.x, z = offset.z / scale.z;
        // For an unrotated terrain at the origin, 100 wide with scale 2, x = 80 becomes 40 and is
        // inside; 110 becomes 55 and is outside. The negated form also rejects NaN.
        if (!(std::fabs(x) <= terrain.Width() / 2) || !(std::fabs(z) <= terrain.Depth() / 2)) continue;
        const float y = object.TransformPoint({x, terrain.HeightAt(x, z), z}).y;
        // The first hit is taken without reading the caller's height. For a point at 5, surfaces
        // at 0 and 8 give 8, being 3 away and not 5.
        if (!found || std::fabs(y - point.y) < std::fabs(height - point.y)) height = y;
        found = true;
    }
    return found;
}

void Engine::OpenURL(const std::string& url) {
    app_.openedUrls.push_back(url);
    if (app_.urlHandler) app_.urlHandler(url);
}

namespace {
template <class F>
void ForEachListener(SceneObject& target, F&& call) {
    if (target.IsDestroyed() || !target.ActiveInHierarchy()) return;
    // Collected before any call, since a hook may attach components to the target; those do not
    // hear this event.
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& c : target.Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) listeners.emplace_back(b);
    for (auto& ref : listeners)
        if (Behaviour* b = ref.Get(); b && b->IsEnabled() && target.ActiveInHierarchy()) call(*b);
}
}  // namespace

void Engine::TriggerEntered(SceneObject& body, SceneObject& trigger) {
    Ref<SceneObject> bodyRef(&body), triggerRef(&trigger);
    // The trigger's behaviours hear first, then the body's; a side destroyed meanwhile is no
    // longer passed on.
    ForEachListener(trigger, [&](Behaviour& b) {
        if (bodyRef) b.OnTriggerEnter(*bodyRef);
    });
    ForEachListener(body, [&](Behaviour& b) {
        if (triggerRef) b.OnTriggerEnter(*triggerRef);
    });
}

void Engine::Contacted(SceneObject& a, SceneObject& b, Vec3 relativeVelocity) {
    Ref<SceneObject> aRef(&a), bRef(&b);
    ForEachListener(a, [&](Behaviour& listener) {
        if (bRef) listener.OnContact({bRef.Get(), relativeVelocity});
    });
    // Both sides get the same relativeVelocity; its sign is not turned for b.
    ForEachListener(b, [&](Behaviour& listener) {
        if (aRef) listener.OnContact({aRef.Get(), relativeVelocity});
    });
}

}  // namespace kerbside
