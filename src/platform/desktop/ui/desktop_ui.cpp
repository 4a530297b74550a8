#include "platform/desktop/ui/desktop_ui.h"

namespace kerbside {

struct DesktopUi::State {};

DesktopUi::DesktopUi(SDL_Window*, void*) : state_(std::make_unique<State>()) {}
DesktopUi::~DesktopUi() = default;
void DesktopUi::ProcessEvent(const SDL_Event&) {}
void DesktopUi::FeedInput(Engine&) {}
void DesktopUi::Draw(Engine&, int, int) {}
void DesktopUi::EndFrame(Engine&) {}

}  // namespace kerbside
