#include "world/c_signal_controller.h"

namespace kerbside {

KERBSIDE_REFLECT(CSignalController, Behaviour) {
    KERBSIDE_FIELDS(IsXNegSide, IsXPlusSide, IsZNegSide, IsZPlusSide, ZNegRm, ZNegGm, ZNegYm, ZPlusRm, ZPlusGm,
                    ZPlusYm, XNegRm, XNegGm, XNegYm, XPlusRm, XPlusGm, XPlusYm, ZNegSignalState, ZPlusSignalState,
                    XNegSignalState, XPlusSignalState);
    KERBSIDE_STATICS(ZNegGreenTime, ZPlusGreenTime, XPlusGreenTime, XNegGreenTime);
    KERBSIDE_ROUTINES(SignalsCo);
}

// TODO(world): stubs until the signals land.
void CSignalController::Start() {}
void CSignalController::ControlSignalColor(Color, Color, Color, Color, Color, Color, Color, Color, Color, Color,
                                           Color, Color) {}
void CSignalController::ControlSignalState(const std::string&, const std::string&, const std::string&,
                                           const std::string&) {}
Sequence CSignalController::SignalsCo() { co_return; }

}  // namespace kerbside
