#include "state/car_customizer.h"

namespace kerbside {

// TODO(garage): stubs until the upgrades land.
void CarCustomizer::UpgradeAnimHandler(const std::string&) {}
void CarCustomizer::OnUpGradesClick() {}
Sequence CarCustomizer::UpgradesC() { co_return; }
Sequence CarCustomizer::UpgradeAnimButton() { co_return; }
Sequence CarCustomizer::NoMoneyAvailable() { co_return; }
Sequence CarCustomizer::PressButton() { co_return; }

}  // namespace kerbside
