#pragma once
// The button sounds of the core's pop-ups: the sound list's ButtonPositive and
// ButtonNegative clips on the sound-effect channel (2, forced, not looping, pitch 1).

namespace ZBUserInterface::UISounds {

void PlayButtonPositive();
void PlayButtonNegative();

}  // namespace ZBUserInterface::UISounds
