/*
 * Gives engine tests a behaviour that journals its hooks and a world that joins a store to an
 * engine. Several Recorders can share one journal, which then shows the order of hooks across
 * objects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"

namespace kerbside::testing {

// Writes every lifecycle call into a shared journal, as "name:Hook".
class Recorder : public Behaviour {
    KERBSIDE_TYPE(Recorder)
public:
    // Not owned, and must outlive the component because OnDestroy writes to it too. While null,
    // nothing is recorded.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    int value = 0;
    std::string text;
    // Shared by all Recorders and kept between tests until reset.
    static inline bool Flag = false;
    static inline int Calls = 0;

    void Bump(int by) { value += by; }
    void Rename(std::string to) { text = std::move(to); }
    static void Count() { ++Calls; }

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnTriggerEnter(SceneObject& other) override { Note("Trigger " + other.Name()); }
    void OnContact(const Contact& c) override {
        // The speed is cut to a whole number, so 7.9 is written as 7.
        Note("Contact " + c.other->Name() + " " + std::to_string(int(c.relativeVelocity.Length())));
    }

private:
    void Note(const std::string& hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
};

// An engine on a memory store with scenes made by the test.
struct TestWorld {
    explicit TestWorld(std::vector<SceneDefinition> scenes = {}) : engine(store, std::move(scenes)) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
    }
    // Declared before the engine, which takes it in its constructor, so it is built first and
    // destroyed last.
    PrefsStore store;
    Engine engine;
};

}  // namespace kerbside::testing
