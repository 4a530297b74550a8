#include "platform/engine/nav_agent.h"

namespace kerbside {

KERBSIDE_REFLECT(NavAgent, Component) {
    KERBSIDE_FIELDS(enabled, isStopped, speed, destination);
}

}  // namespace kerbside
