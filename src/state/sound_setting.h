#pragma once

#include "platform/engine/math.h"

namespace kerbside {

class Engine;
class Image;

// The stored sound choice ("Sound": exactly "On" is on) as the settings panels of both scenes show
// it: the audio listener paused or not, and the chosen one of the two buttons tinted.
inline constexpr const char* kSoundKey = "Sound";
inline constexpr Color kSoundChosenTint{0 / 255.0f, 255 / 255.0f, 55 / 255.0f, 1};
inline constexpr Color kSoundOtherTint{0 / 255.0f, 255 / 255.0f, 244 / 255.0f, 1};

// The stored choice shown, "On" written first on a first run.
void RestoreSound(Engine& engine, Image* onImage, Image* offImage);
// Stores the choice and shows it.
void ChooseSound(Engine& engine, bool on, Image* onImage, Image* offImage);
void ShowSound(Engine& engine, bool on, Image* onImage, Image* offImage);

}  // namespace kerbside
