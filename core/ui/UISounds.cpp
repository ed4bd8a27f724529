#include "core/ui/UISounds.h"

#include "core/registry/Zezarude.h"

namespace ZBUserInterface::UISounds {

// Until the audio service exists its group has no sound list, so nothing plays.
void PlayButtonPositive() {
    ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    if (!audio || !audio->AudioSoundList()) return;
    // The sound list's ButtonPositive: audio->PlaySFX(list->ButtonPositive, 0, true, false, {}, 2, 1.0f), with the
    // sound list.
}

void PlayButtonNegative() {
    ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    if (!audio || !audio->AudioSoundList()) return;
    // The sound list's ButtonNegative: audio->PlaySFX(list->ButtonNegative, 0, true, false, {}, 2, 1.0f), with the
    // sound list.
}

}  // namespace ZBUserInterface::UISounds
