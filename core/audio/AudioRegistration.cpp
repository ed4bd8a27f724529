/*
 * Ties the type and field names used in content data to the C++ audio types, so that loaded
 * content can fill them in. It has to run before content that names these types is loaded. The
 * strings must match the keys in the data exactly, and a member without a Field entry here is not
 * tied to any key.
 */
#include "core/audio/AudioRegistration.h"

#include "core/audio/AudioAutoButton.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioInterface.h"
#include "core/audio/AudioSoundList.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"

namespace ZBAudio {

void RegisterAudioTypes() {
    // The Engine qualifier matters: without it the name would resolve to this same function, which
    // would then call itself without end.
    Engine::RegisterAudioTypes();
    Engine::RegisterRecord<AudioClipReference>("AudioClipReference")
        .Field("audioClip", &AudioClipReference::audioClip)
        .Field("volume", &AudioClipReference::volume);
    Engine::RegisterRecord<AudioSoundList>("AudioSoundList")
        .Field("Example", &AudioSoundList::Example)
        .Field("ButtonPositive", &AudioSoundList::ButtonPositive)
        .Field("ButtonNegative", &AudioSoundList::ButtonNegative)
        .Field("AutoButton", &AudioSoundList::AutoButton)
        .Field("UpgradeButton", &AudioSoundList::UpgradeButton)
        .Field("Talk", &AudioSoundList::Talk)
        .Field("NewRecord", &AudioSoundList::NewRecord)
        .Field("PrizeBoxCoins", &AudioSoundList::PrizeBoxCoins)
        .Field("PrizeBoxTopReward", &AudioSoundList::PrizeBoxTopReward)
        .Field("PrizeBoxKeyUnlocked", &AudioSoundList::PrizeBoxKeyUnlocked)
        .Field("ProgressRewardTargetHit", &AudioSoundList::ProgressRewardTargetHit)
        .Field("MusicMain", &AudioSoundList::MusicMain)
        .Field("MusicMenu", &AudioSoundList::MusicMenu);
    // The mixer and the sound list are shared pointers, given in content as a resource path, while
    // the snapshots are plain names.
    Engine::RegisterComponent<AudioInterface>("AudioInterface")
        .Field("m_audioMixer", &AudioInterface::m_audioMixer)
        .Field("m_allSnapshot", &AudioInterface::m_allSnapshot)
        .Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot)
        .Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot)
        .Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot)
        .Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
    // No fields are listed because AudioManager adds these components in code and sets them up
    // through Init.
    Engine::RegisterComponent<AudioChannel>("AudioChannel");
    Engine::RegisterComponent<AudioAutoButton>("AudioAutoButton");
}

}  // namespace ZBAudio
