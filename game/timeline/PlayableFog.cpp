/*
 * Blends weighted fog clips into the world's render settings. CreateMixer copies the clips' fields
 * once into a list that FogMixer keeps, and each Mix call hands that list and the frame's weights
 * to MixFog, which writes the result. List and frame are matched by index, so they must keep the
 * same clip order.
 */
#include "game/timeline/PlayableFog.h"

#include <optional>

#include "engine/render/RenderWorld.h"
#include "engine/world/World.h"

namespace ZBGameplay {
namespace {

class FogMixer final : public Engine::TrackMixer {
public:
    FogMixer(Engine::World& world, std::vector<PlayableFog> playables)
        : m_world(world), m_playables(std::move(playables)) {}
    void Mix(const Engine::TrackFrame& frame) override {
        MixFog(frame, m_playables, Engine::RenderWorld::Of(m_world).Settings());
    }

private:
    // Held by reference, so the world must outlive the mixer.
    Engine::World& m_world;
    std::vector<PlayableFog> m_playables;
};

}  // namespace

std::unique_ptr<Engine::TrackMixer> FogTrackAsset::CreateMixer(const Engine::TrackMixerContext& context) const {
    std::vector<PlayableFog> playables;
    for (const Engine::TimelineClip& clip : Clips()) {
        const PlayableFogAsset* asset = clip.As<PlayableFogAsset>();
        // A clip of another type still takes a default entry, since skipping it would pair later
        // clips with the wrong weights.
        playables.push_back(asset ? asset->CreatePlayable() : PlayableFog{});
    }
    return std::make_unique<FogMixer>(context.world, std::move(playables));
}

bool MixFog(const Engine::TrackFrame& frame, const std::vector<PlayableFog>& playables,
            Engine::RenderSettings& settings) {
    // Sums start from nothing (alpha included), so weights that add up to 1 give exact values.
    Engine::Color color(0.0f);
    float density = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
    std::optional<Engine::FogMode> mode;
    for (std::size_t i = 0; i < frame.clips.size() && i < playables.size(); ++i) {
        const float w = frame.clips[i].weight;
        if (w <= 0.0f) continue;
        const PlayableFog& fog = playables[i];
        color += w * fog.fogColor;
        // Weights 0.25 and 0.75 on densities 0.02 and 0.01 give 0.0125.
        density += w * fog.fogDensity;
        start += w * fog.fogStartDistance;
        end += w * fog.fogEndDistance;
        if (!mode) mode = fog.fogMode;
    }
    // Only the switch is cleared here; the other fog settings keep their last values.
    if (!mode) {
        settings.fog = false;
        return false;
    }
    settings.fog = true;
    settings.fogColor = color;
    settings.fogMode = *mode;
    settings.fogDensity = density;
    settings.fogStartDistance = start;
    settings.fogEndDistance = end;
    return true;
}

}  // namespace ZBGameplay
