#include "scenes/save_notice.h"

#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "scenes/ui_factory.h"

namespace kerbside {

KERBSIDE_REFLECT(SaveNotice, Behaviour) {
    KERBSIDE_FIELDS(notice, noticeText);
}

SaveNotice& SaveNotice::Build(Engine& engine, SceneObject& canvas) {
    SceneObject& holder = MakeUiObject(engine, &canvas, "SaveNoticeHolder", {0.5f, 1, 0, 0, 1280, 40});
    // A thin strip along the top edge, between the title or fuel gauge and the wallet, clear of every
    // button and of the advert banner at the bottom.
    SceneObject& strip = MakeBox(engine, &holder, "SaveNotice", FromTop(0, 2, 640, 28),
                                theme::kSaveProblem);
    Text& text = strip.AddComponent<Text>();
    text.fontSize = theme::kSmallFont;
    text.color = theme::kSaveProblemText;
    strip.SetActive(false);
    auto& behaviour = holder.AddComponent<SaveNotice>();
    behaviour.notice = &strip;
    behaviour.noticeText = &text;
    return behaviour;
}

void SaveNotice::Start() {
    Show(Prefs().SaveProblem());
}

void SaveNotice::LateUpdate() {
    // Cheap: the store keeps its problem as a string behind a short lock.
    const std::string problem = Prefs().SaveProblem();
    if (problem != shown_) Show(problem);
}

void SaveNotice::Show(const std::string& problem) {
    shown_ = problem;
    if (noticeText) noticeText->text = problem.empty() ? std::string() : kPrefix + problem;
    if (notice) notice->SetActive(!problem.empty());
}

}  // namespace kerbside
