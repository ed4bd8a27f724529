/*
 * Plays the game's effects and its two music loops through the Zemble facade. Effects come from
 * the GameSounds asset, looked up in the world's content on each call, while music comes from the
 * core's sound list, reached through Zezarude. Both routes stay silent when their source is
 * absent.
 */
#include "game/audio/GameSounds.h"

#include "core/audio/AudioSoundList.h"
#include "core/registry/Zemble.h"
#include "core/registry/Zezarude.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/content/ContentLibrary.h"
#include "engine/world/World.h"

namespace ZBGameplay {

namespace GameAudio {

// The sound is a pointer to member, so a caller passes &GameSounds::GateGood and the clip is
// picked from the loaded asset with .* at play time.
void PlayEffect(Engine::World& world, Sound sound) {
    const std::shared_ptr<GameSounds> sounds = world.Content().Load<GameSounds>(GameSounds::PATH);
    // One-shots: a pick-up right after a gate must not cut the gate's sound short.
    if (sounds) ZBCore::Zemble::PlayOneShotSFX((*sounds).*sound);
}

namespace {
// Takes a member of the sound list rather than a clip, because the list may not exist yet when the
// caller names the music.
void PlayMusic(ZBAudio::AudioClipReference ZBAudio::AudioSoundList::*music) {
    const ZBCore::AudioAccess* audio = ZBCore::Zezarude::Audio();
    const ZBAudio::AudioSoundList* list = audio ? audio->AudioSoundList() : nullptr;
    if (list) ZBCore::Zemble::PlayMusic(list->*music, 0, true, true);
}
}  // namespace

void PlayMenuMusic() {
    PlayMusic(&ZBAudio::AudioSoundList::MusicMenu);
}

void PlayRunMusic() {
    PlayMusic(&ZBAudio::AudioSoundList::MusicMain);
}

}  // namespace GameAudio

void RegisterGameSoundTypes() {
    // Content is bound by these quoted names, so a clip added to the struct needs its own Field
    // line, and renaming a string breaks assets that use the old one.
    Engine::RegisterRecord<GameSounds>("GameSounds")
        .Field("StartTap", &GameSounds::StartTap)
        .Field("GateGood", &GameSounds::GateGood)
        .Field("GateBad", &GameSounds::GateBad)
        .Field("ItemGood", &GameSounds::ItemGood)
        .Field("ItemBad", &GameSounds::ItemBad)
        .Field("NewJob", &GameSounds::NewJob)
        .Field("StageComplete", &GameSounds::StageComplete)
        .Field("Heaven", &GameSounds::Heaven)
        .Field("Hell", &GameSounds::Hell);
}

}  // namespace ZBGameplay
