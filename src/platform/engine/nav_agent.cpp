#include "platform/engine/nav_agent.h"

namespace kerbside {

KERBSIDE_REFLECT(NavAgent, Component) {
    t.Field("enabled", &NavAgent::enabled).Field("isStopped", &NavAgent::isStopped);
    t.Field("speed", &NavAgent::speed).Field("destination", &NavAgent::destination);
}

}  // namespace kerbside
