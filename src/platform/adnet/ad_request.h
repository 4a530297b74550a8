#pragma once

namespace kerbside {

// What the game asks a network for when it loads an advert. The game sends empty requests: no
// keywords, no targeting.
struct AdRequest {};

}  // namespace kerbside
