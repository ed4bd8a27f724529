/*
 * Ties one audio output to each world through a world system that owns it and updates it every
 * frame. Of and Install both go through SystemOf, which adds the system, with a silent output in
 * it, the first time either is called.
 */
#include "engine/audio/AudioOutput.h"

#include <cassert>

#include "engine/audio/SilentAudioOutput.h"
#include "engine/content/ContentLibrary.h"
#include "engine/world/World.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

namespace {

// Holds the world's output and hands it each frame's real time.
class AudioOutputSystem final : public WorldSystem {
public:
    explicit AudioOutputSystem(World& world) : output(std::make_unique<SilentAudioOutput>(world.Content().Root())) {}

    std::unique_ptr<AudioOutput> output;

    void EarlyUpdate(World& world) override { output->Update(world.Time().UnscaledDeltaTime()); }
};

AudioOutputSystem& SystemOf(World& world) {
    if (AudioOutputSystem* system = world.GetSystem<AudioOutputSystem>()) return *system;
    return world.AddSystem(std::make_unique<AudioOutputSystem>(world));
}

}  // namespace

AudioOutput& AudioOutput::Of(World& world) {
    return *SystemOf(world).output;
}

void AudioOutput::Install(World& world, std::unique_ptr<AudioOutput> output) {
    assert(output && "AudioOutput::Install: the output must not be null");
    // The old output is destroyed here, so references taken from Of before, such as the one an
    // AudioMixer holds, must no longer be used.
    SystemOf(world).output = std::move(output);
}

}  // namespace Engine
