#pragma once

namespace kerbside {

class Engine;

// For development (--track N): shows offroad track N (1..4) and puts the player car on its
// start pose, as the level set-up does in offroad mode. False when the scene has no such track.
bool ShowOffroadTrack(Engine& engine, int track);

}  // namespace kerbside
