/*
 * Blends the fog clips of one evaluation into the world's render settings. FogTrack hands its
 * director a FogMixer, which looks the settings up anew at each Mix and passes them to MixFog for
 * the arithmetic.
 */
#include "engine/timeline/FogTrack.h"

#include <optional>

#include "engine/render/RenderWorld.h"
#include "engine/world/World.h"

namespace Engine {
namespace {

class FogMixer final : public TrackMixer {
public:
    explicit FogMixer(World& world) : m_world(world) {}
    void Mix(const TrackFrame& frame) override { MixFog(frame, RenderWorld::Of(m_world).Settings()); }

private:
    World& m_world;
};

}  // namespace

std::unique_ptr<TrackMixer> FogTrack::CreateMixer(const TrackMixerContext& context) const {
    return std::make_unique<FogMixer>(context.world);
}

bool MixFog(const TrackFrame& frame, RenderSettings& settings) {
    // Sums start from nothing (alpha included), so weights that add up to 1 give exact values.
    Color color(0.0f);
    float density = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
    std::optional<FogMode> mode;
    for (const ClipState& state : frame.clips) {
        const FogClip* clip = state.clip->As<FogClip>();
        if (!clip || state.weight <= 0.0f) continue;
        const float w = state.weight;
        // Weights are not normalised: a lone clip at weight 0.5 with density 0.01 and end distance
        // 300 gives 0.005 and 150.
        color += w * clip->fogColor;
        density += w * clip->fogDensity;
        start += w * clip->fogStartDistance;
        end += w * clip->fogEndDistance;
        // A formula cannot be averaged, so list order decides: a clip at 0.3 listed before one at
        // 0.7 sets the mode.
        if (!mode) mode = clip->fogMode;
    }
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

}  // namespace Engine
