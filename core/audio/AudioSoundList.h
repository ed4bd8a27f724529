#pragma once
// The sound list: every clip the core and its pop-ups play, as one configuration
// asset (Configs/Audio/AudioSoundList). A reference without a clip plays nothing.

#include "core/audio/AudioClipReference.h"

namespace ZBAudio {

class AudioSoundList {
public:
    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference ProgressRewardTargetHit;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
};

}  // namespace ZBAudio
