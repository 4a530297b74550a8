#pragma once

// The desktop UI's own layout numbers, in pixels of the 1280x720 reference (scaled with the UI)
// unless a name says otherwise. Scene UI brings its own layout; these place the driver's panels.
namespace kerbside::ui_metrics {

// Fonts in the atlas, rebuilt whenever the UI scale changes; a text uses the nearest size at or
// above its own and is drawn at its exact size.
inline constexpr float kFontSizes[] = {14, 20, 28, 40, 56, 80};
inline constexpr float kInspectorFontSize = 15;
inline constexpr float kLargestFontPixels = 128;  // drawable pixels
// The atlas is rebuilt only when the scale moves by more than this, not on every pixel of a resize.
inline constexpr float kScaleStep = 0.05f;

// Scene buttons.
inline constexpr float kButtonRounding = 6;
inline constexpr float kPressedShade = 0.78f;  // colour factor while held down
inline constexpr float kPressedInset = 2;      // how far a pressed face sinks from each edge
inline constexpr float kDisabledShade = 0.55f;
inline constexpr float kDisabledAlpha = 0.6f;
inline constexpr float kWidgetTextShare = 0.55f;  // of a widget's height
inline constexpr float kPickerTextSize = 16;

// Touch pedals and steering buttons: steering bottom-left, brake and throttle bottom-right.
inline constexpr float kPedalMargin = 24;
inline constexpr float kPedalGap = 16;
inline constexpr float kSteerButtonSize = 104;
inline constexpr float kBrakeWidth = 104, kBrakeHeight = 104;
inline constexpr float kThrottleWidth = 104, kThrottleHeight = 150;
inline constexpr float kPedalRounding = 14;
inline constexpr float kPedalLabelSize = 20;

// The dashboard, bottom-centre.
inline constexpr float kDashboardWidth = 300, kDashboardHeight = 96;
inline constexpr float kDashboardMargin = 16;
inline constexpr float kDashboardRounding = 10;
inline constexpr float kSpeedFontSize = 40;
inline constexpr float kUnitFontSize = 14;
inline constexpr float kGearFontSize = 40;
inline constexpr float kRevBarHeight = 12;
inline constexpr float kDashboardPadding = 12;
inline constexpr float kRedlineShare = 0.85f;  // of the top revs

// The minimap, top-right under the money display that scenes keep in the corner.
inline constexpr float kMinimapSize = 220;
inline constexpr float kMinimapMarginX = 16, kMinimapMarginY = 84;
inline constexpr float kMinimapRounding = 8;
inline constexpr float kMarkerRadius = 5;
inline constexpr float kMarkerEdgeInset = 7;  // far markers sit this far inside the edge
inline constexpr float kCarArrowLength = 26, kCarArrowWidth = 18;
// The goal: a ring with a light core and a flag on a pole above it.
inline constexpr float kGoalRingRadius = 10, kGoalRingWidth = 4, kGoalCoreRadius = 2.5f;
inline constexpr float kGoalPoleHeight = 15, kGoalFlagWidth = 12, kGoalFlagHeight = 8;
inline constexpr float kGoalEdgeInset = 12;
inline constexpr float kSmallestRoadPixels = 2;

// The inspector window.
inline constexpr float kInspectorWidth = 440, kInspectorHeight = 640;
inline constexpr float kInspectorMargin = 12;
inline constexpr float kSmallestTimeScale = 1e-6f;  // the game's slowest
inline constexpr float kLargestTimeScale = 4;

}  // namespace kerbside::ui_metrics
