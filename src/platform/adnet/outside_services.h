#pragma once

namespace kerbside {

class Engine;
class AdSimulation;
class SystemLinks;
class ShareSheet;

// Hands a driver's advert networks, links and share sheet to the engine's services, and sends
// the links the engine is asked to open the same way as the game's own.
void AttachOutsideServices(Engine& engine, AdSimulation& ads, SystemLinks& links, ShareSheet& share);

}  // namespace kerbside
