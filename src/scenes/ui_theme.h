#pragma once

#include "platform/engine/math.h"

namespace kerbside::theme {

// The look every screen shares, in one place: change a colour or a size here and every panel of
// both scenes follows.

// Surfaces.
inline constexpr Color kHud{0.07f, 0.09f, 0.14f, 0.78f};     // plates over the game: timer, wallet
inline constexpr Color kWindow{0.07f, 0.09f, 0.14f, 1};      // a modal panel's box
inline constexpr Color kNotice{0.02f, 0.02f, 0.03f, 0.88f};  // a short message over the game
inline constexpr Color kCard{0.13f, 0.16f, 0.23f, 1};        // a card inside a window
inline constexpr Color kBackdrop{0, 0, 0, 0.45f};            // dims what a modal panel covers
inline constexpr Color kSaveProblem{0.45f, 0.08f, 0.06f, 0.92f};

// Button faces.
inline constexpr Color kPlain{0.24f, 0.28f, 0.36f, 1};
inline constexpr Color kGo{0.15f, 0.58f, 0.3f, 1};
inline constexpr Color kStop{0.7f, 0.2f, 0.2f, 1};
inline constexpr Color kAdvert{0.85f, 0.52f, 0.1f, 1};

// Text.
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kMuted{0.74f, 0.78f, 0.86f, 1};
inline constexpr Color kDarkText{0.05f, 0.05f, 0.08f, 1};  // on a light face
inline constexpr Color kGain{0.45f, 1, 0.45f, 1};
inline constexpr Color kLoss{1, 0.38f, 0.32f, 1};
inline constexpr Color kGold{1, 0.8f, 0.2f, 1};  // coins and headings
inline constexpr Color kSaveProblemText{1, 0.92f, 0.85f, 1};

// Font sizes.
inline constexpr float kTitleFont = 34;
inline constexpr float kNoticeFont = 26;
inline constexpr float kButtonFont = 24;
inline constexpr float kMenuButtonFont = 22;
inline constexpr float kSubtitleFont = 20;
inline constexpr float kSmallFont = 18;

// Sizes and spacing, in reference pixels (1280 x 720).
inline constexpr float kMargin = 16;           // from a screen edge
inline constexpr float kBackdropSize = 4000;   // covers any window shape around a centred panel
inline constexpr float kTitleTop = 20, kTitleHeight = 44;
inline constexpr float kButtonHeight = 56;
inline constexpr float kCloseButtonWidth = 200, kCloseButtonHeight = 48;

}  // namespace kerbside::theme
