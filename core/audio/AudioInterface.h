#pragma once
// Editor-set audio data: the mixer, the names of its four snapshots (both switches on,
// none, music only, effects only) and the sound list.
//
//   {"type": "AudioInterface", "m_audioMixer": {"resource": "Configs/Audio/AudioMixer"},
//    "m_allSnapshot": "All", "m_noneSnapshot": "None", "m_musicSnapshot": "MusicOnly",
//    "m_sfxSnapshot": "SFXOnly", "m_audioSoundList": {"resource": "Configs/Audio/AudioSoundList"}}

#include <memory>
#include <string>

#include "core/audio/AudioSoundList.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace ZBAudio {

class AudioInterface : public Engine::Component {
public:
    std::shared_ptr<Engine::AudioMixerAsset> m_audioMixer;
    std::string m_allSnapshot;
    std::string m_noneSnapshot;
    std::string m_musicSnapshot;
    std::string m_sfxSnapshot;
    std::shared_ptr<AudioSoundList> m_audioSoundList;

    virtual const Engine::AudioMixerAsset* GetAudioMixer() const { return m_audioMixer.get(); }
    virtual const std::string& GetAllSnapshot() const { return m_allSnapshot; }
    virtual const std::string& GetNoneSnapshot() const { return m_noneSnapshot; }
    virtual const std::string& GetMusicSnapshot() const { return m_musicSnapshot; }
    virtual const std::string& GetSFXSnapshot() const { return m_sfxSnapshot; }
    virtual const AudioSoundList* GetAudioSoundList() const { return m_audioSoundList.get(); }
};

}  // namespace ZBAudio
