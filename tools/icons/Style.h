#pragma once

// Shared measures in icon units (128 to the icon's side) so the icons sit well together.
namespace icons::style {

constexpr float kStroke = 12.0f; // bold single-line symbols: cross, tick, plus, arrows
constexpr float kLine = 9.0f;    // lines inside drawn objects: rings, waves, frames
constexpr float kThin = 6.0f;    // secondary detail lines
constexpr float kGap = 4.0f;     // clear space between parts of one icon
constexpr float kReach = 52.0f;  // drawings stay within this distance of the middle on each axis

// Grey levels: the UI multiplies the sprite by its colour, so these come out as darker shades of it.
constexpr float kWhite = 1.0f;
constexpr float kLight = 0.86f;
constexpr float kShade = 0.72f;
constexpr float kDeep = 0.56f;
constexpr float kFaint = 0.22f; // opacity of an empty slot's fill

} // namespace icons::style
