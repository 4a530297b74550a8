#include "world/c_signal_controller.h"

#include <array>

namespace kerbside {

KERBSIDE_REFLECT(CSignalController, Behaviour) {
    KERBSIDE_FIELDS(IsXNegSide, IsXPlusSide, IsZNegSide, IsZPlusSide, ZNegRm, ZNegGm, ZNegYm, ZPlusRm,
                    ZPlusGm, ZPlusYm, XNegRm, XNegGm, XNegYm, XPlusRm, XPlusGm, XPlusYm, ZNegSignalState,
                    ZPlusSignalState, XNegSignalState, XPlusSignalState);
    // A new run starts with counts of 10, not an int's default.
    t.Static("ZNegGreenTime", &ZNegGreenTime, kGreenTimeCount)
        .Static("ZPlusGreenTime", &ZPlusGreenTime, kGreenTimeCount)
        .Static("XPlusGreenTime", &XPlusGreenTime, kGreenTimeCount)
        .Static("XNegGreenTime", &XNegGreenTime, kGreenTimeCount);
    KERBSIDE_ROUTINES(SignalsCo);
    // More arguments than an operation entry takes one by one: these go by a list.
    t.OpList("ControlSignalColor", &CSignalController::ControlSignalColor)
        .OpList("ControlSignalState", &CSignalController::ControlSignalState);
}

namespace {

// The groups in phase order: Z-, Z+, X+, X-.
constexpr int kGroups = 4;

void Paint(const Ref<Material>& material, Color color) {
    if (material) material->mainColor = color;
}

}  // namespace

void CSignalController::Start() {
    ControlSignalColor(kRed, kGrey, kGrey, kRed, kGrey, kGrey, kRed, kGrey, kGrey, kRed, kGrey, kGrey);
    StartSequence(SignalsCo());
}

void CSignalController::ControlSignalColor(Color zNegRm, Color zNegYm, Color zNegGm, Color zPlusRm,
                                           Color zPlusYm, Color zPlusGm, Color xPlusRm, Color xPlusYm,
                                           Color xPlusGm, Color xNegRm, Color xNegYm, Color xNegGm) {
    Paint(ZNegRm, zNegRm), Paint(ZNegYm, zNegYm), Paint(ZNegGm, zNegGm);
    Paint(ZPlusRm, zPlusRm), Paint(ZPlusYm, zPlusYm), Paint(ZPlusGm, zPlusGm);
    Paint(XPlusRm, xPlusRm), Paint(XPlusYm, xPlusYm), Paint(XPlusGm, xPlusGm);
    Paint(XNegRm, xNegRm), Paint(XNegYm, xNegYm), Paint(XNegGm, xNegGm);
}

void CSignalController::ControlSignalState(const std::string& zNegSignalState,
                                           const std::string& zPlusSignalState,
                                           const std::string& xPlusSignalState,
                                           const std::string& xNegSignalState) {
    ZNegSignalState = zNegSignalState;
    ZPlusSignalState = zPlusSignalState;
    XPlusSignalState = xPlusSignalState;
    XNegSignalState = xNegSignalState;
}

bool CSignalController::PhaseEnabled(int group) const {
    // The X flags are crossed: IsXNegSide gives X+ its phase, IsXPlusSide gives X- its own.
    const std::array<bool, kGroups> enabled{IsZNegSide, IsZPlusSide, IsXNegSide, IsXPlusSide};
    return enabled[size_t(group)];
}

int32_t CSignalController::GreenTime(int group) {
    const std::array<int32_t, kGroups> counts{ZNegGreenTime, ZPlusGreenTime, XPlusGreenTime, XNegGreenTime};
    return counts[size_t(group)];
}

void CSignalController::Show(int group, bool green) {
    // Red, yellow, green of each group, in phase order.
    std::array<Color, 3 * kGroups> lamps;
    std::array<std::string, kGroups> states;
    for (int g = 0; g < kGroups; ++g) {
        bool mine = g == group;
        lamps[size_t(3 * g)] = mine ? kGrey : kRed;
        lamps[size_t(3 * g + 1)] = mine && !green ? kYellow : kGrey;
        lamps[size_t(3 * g + 2)] = mine && green ? kGreen : kGrey;
        states[size_t(g)] = !mine ? "Red" : green ? "Green" : "Yellow";
    }
    ControlSignalColor(lamps[0], lamps[1], lamps[2], lamps[3], lamps[4], lamps[5], lamps[6], lamps[7],
                       lamps[8], lamps[9], lamps[10], lamps[11]);
    ControlSignalState(states[0], states[1], states[2], states[3]);
}

Sequence CSignalController::SignalsCo() {
    for (;;) {
        bool anyPhase = false;
        for (int group = 0; group < kGroups; ++group) {
            // Read as each phase comes, so a flag or count changed meanwhile counts from then on.
            if (!PhaseEnabled(group)) continue;
            anyPhase = true;
            // Yellow only announces a green; the next phase's yellow replaces the green at once.
            Show(group, false);
            co_await WaitRealSeconds{1};
            Show(group, true);
            for (counter_ = 1; counter_ < GreenTime(group); ++counter_) co_await WaitRealSeconds{1};
        }
        // A junction with every phase off would go round without ever waiting and hang the frame:
        // it waits a real second per pass and looks at its flags again.
        if (!anyPhase) co_await WaitRealSeconds{1};
    }
}

}  // namespace kerbside
