/*
 * Each frame passes a row of early exits, first the audio service and its switch, then the sound
 * list, then input and selection, and the click plays only when none of them returns.
 */
#include "core/audio/AudioAutoButton.h"

#include "core/audio/AudioSoundList.h"
#include "core/registry/Zezarude.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"

namespace ZBAudio {

void AudioAutoButton::LateUpdate() {
    ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    if (!audio || !audio->SFXEnabled()) return;
    const AudioSoundList* list = audio->AudioSoundList();
    if (!list || list->AutoButton.audioClip.empty()) return;
    if (!Engine::InputSystem::Of(GetWorld()).WentDown(0)) return;
    // The pointer's position is not looked at: a press counts as one on a control when the UI
    // system has a selected object.
    const Engine::GameObject* selected = Engine::UISystem::Of(GetWorld()).SelectedObject();
    if (!selected || selected->CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG)) return;
    audio->PlayOneShotSFX(list->AutoButton, 1.0f, 2, 1.0f);
}

}  // namespace ZBAudio
