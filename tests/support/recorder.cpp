/*
 * Registers Recorder's fields, statics and operations under string names, so that tests can reach
 * them through the engine's reflection.
 */
#include "support/recorder.h"

namespace kerbside::testing {

KERBSIDE_REFLECT(Recorder, Behaviour) {
    t.Field("value", &Recorder::value).Field("text", &Recorder::text).Field("label", &Recorder::label);
    t.Static("Flag", &Flag).Static("Calls", &Calls);
    t.Op("Bump", &Recorder::Bump).Op("Rename", &Recorder::Rename).Op("Count", &Recorder::Count);
}

}  // namespace kerbside::testing
