/*
 * Looks up animation flags; a name that was never set reads as false.
 */
#include "platform/engine/animator.h"

namespace kerbside {

KERBSIDE_REFLECT(Animator, Component) {}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

}  // namespace kerbside
