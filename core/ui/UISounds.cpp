/*
 * Looks up the audio access and its sound list anew on each call and plays the matching button
 * clip, or does nothing when either of the two is null.
 */
#include "core/ui/UISounds.h"

#include "core/audio/AudioSoundList.h"
#include "core/registry/Zezarude.h"

namespace ZBUserInterface::UISounds {

void PlayButtonPositive() {
    ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    if (const ZBAudio::AudioSoundList* list = audio ? audio->AudioSoundList() : nullptr) {
        audio->PlaySFX(list->ButtonPositive, 0, true, false, {}, 2, 1.0f);
    }
}

void PlayButtonNegative() {
    ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    if (const ZBAudio::AudioSoundList* list = audio ? audio->AudioSoundList() : nullptr) {
        audio->PlaySFX(list->ButtonNegative, 0, true, false, {}, 2, 1.0f);
    }
}

}  // namespace ZBUserInterface::UISounds
