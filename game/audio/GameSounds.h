#pragma once
// The game's own sounds (the core's sound list has the buttons and the two music
// loops): one configuration asset, Configs/Audio/GameSounds. Played through the
// facade on the effects channel; the menu and running music come from the sound list.

#include <memory>
#include <string_view>

#include "core/audio/AudioClipReference.h"

namespace Engine {
class World;
}

namespace ZBGameplay {

struct GameSounds {
    static constexpr std::string_view PATH = "Configs/Audio/GameSounds";

    ZBAudio::AudioClipReference StartTap;
    ZBAudio::AudioClipReference GateGood;
    ZBAudio::AudioClipReference GateBad;
    ZBAudio::AudioClipReference ItemGood;
    ZBAudio::AudioClipReference ItemBad;
    ZBAudio::AudioClipReference NewJob;
    ZBAudio::AudioClipReference StageComplete;
    ZBAudio::AudioClipReference Heaven;
    ZBAudio::AudioClipReference Hell;
};

namespace GameAudio {
using Sound = ZBAudio::AudioClipReference GameSounds::*;

// Plays one of the game's sounds as a one-shot on the effects channel; nothing when the asset is
// missing (the content library logs a broken one).
void PlayEffect(Engine::World& world, Sound sound);
// The sound list's menu loop or running loop on the music channel, restarted.
void PlayMenuMusic();
void PlayRunMusic();
}  // namespace GameAudio

void RegisterGameSoundTypes();

}  // namespace ZBGameplay
