#pragma once

namespace kerbside {

// Registers the engine's own component types for lookup by name.
void RegisterEngineTypes();

}  // namespace kerbside
