#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

class Engine;

// A lasting line at the top of the screen while progress cannot be saved (a full disk, a file that
// cannot be written, another copy of the game on the same progress), saying why in plain words; it
// goes as soon as saving works again. It sits on an object that stays active and shows `notice`.
class SaveNotice : public Behaviour {
    KERBSIDE_TYPE(SaveNotice)
public:
    static constexpr const char* kPrefix = "Progress cannot be saved: ";

    Ref<SceneObject> notice;
    Ref<Text> noticeText;

    // Builds the notice, hidden, on top of everything else on the canvas.
    static SaveNotice& Build(Engine& engine, SceneObject& canvas);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Show(const std::string& problem);

    std::string shown_;
};

}  // namespace kerbside
