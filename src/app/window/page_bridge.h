#pragma once

namespace kerbside {

class DesktopGame;

// The browser page's way into the running game: scenario scripts in the page (scripts/web-run),
// the tab being hidden, and what the page's tests read (the controls on screen, script paths).
// The entry points are the C functions `kerbside_*` that the page calls; natively nothing does.
void ServePage(DesktopGame& desktop);

}  // namespace kerbside
