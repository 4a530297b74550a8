#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/render_components.h"

namespace kerbside {

// The traffic lights of one four-way junction: green for one approach at a time, in the order
// Z-, Z+, X+, X-, each announced by a second of yellow, on real time so a paused game's lights
// still change. Each lamp is a material whose main colour is lit or grey.
class CSignalController : public Behaviour {
    KERBSIDE_TYPE(CSignalController)
public:
    // The X flags are crossed: IsXNegSide enables the X+ phase and IsXPlusSide the X- phase.
    bool IsXNegSide = true;
    bool IsXPlusSide = true;
    bool IsZNegSide = true;
    bool IsZPlusSide = true;

    Ref<Material> ZNegRm, ZNegGm, ZNegYm;
    Ref<Material> ZPlusRm, ZPlusGm, ZPlusYm;
    Ref<Material> XNegRm, XNegGm, XNegYm;
    Ref<Material> XPlusRm, XPlusGm, XPlusYm;

    std::string ZNegSignalState = "Red";
    std::string ZPlusSignalState = "Red";
    std::string XNegSignalState = "Red";
    std::string XPlusSignalState = "Red";

    // Shared by every junction; a green lasts its count minus one real seconds.
    static constexpr int32_t kGreenTimeCount = 10;
    static inline int32_t ZNegGreenTime = kGreenTimeCount;
    static inline int32_t ZPlusGreenTime = kGreenTimeCount;
    static inline int32_t XPlusGreenTime = kGreenTimeCount;
    static inline int32_t XNegGreenTime = kGreenTimeCount;

    static constexpr Color kRed{1, 0, 0, 1};
    static constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Color kGreen{0, 1, 0, 1};
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

    // Twelve colours: Z-, Z+, X+, X-, each red, yellow, green.
    void ControlSignalColor(Color zNegRm, Color zNegYm, Color zNegGm, Color zPlusRm, Color zPlusYm,
                            Color zPlusGm, Color xPlusRm, Color xPlusYm, Color xPlusGm, Color xNegRm,
                            Color xNegYm, Color xNegGm);
    // Four aspects in the group order Z-, Z+, X+, X-.
    void ControlSignalState(const std::string& zNegSignalState, const std::string& zPlusSignalState,
                            const std::string& xPlusSignalState, const std::string& xNegSignalState);

protected:
    void Start() override;

private:
    Sequence SignalsCo();
    // Group (0 to 3, in phase order) yellow, or green, and the other three red.
    void Show(int group, bool green);
    bool PhaseEnabled(int group) const;
    static int32_t GreenTime(int group);
    int32_t counter_ = 0;
};

}  // namespace kerbside
