#pragma once

#include "platform/engine/engine.h"

namespace kerbside {

// The garage's three cameras, each tagged "MainCamera". The renderer shows the first active one
// in creation order, so they are made close-up first, then the orbit, then the loading view: a
// close-up wins over the orbit, and the orbit over the view shown while the menu loads.
//   "AnimatedCam"  hidden: the part close-ups
//   "RotateCam"    hidden until the menu has loaded: the orbit
//   "MainCam"      live while the menu loads
// `car` is what the cameras look at and the orbit turns round.
void BuildGarageCameras(Engine& engine, SceneObject& car);

}  // namespace kerbside
