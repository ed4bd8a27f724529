#pragma once
// The mood timeline's fog track: each evaluation blends its clips by weight into the
// world's fog (RenderWorld::Settings): colour = sum of w x fogColor (from zero, alpha
// included, so weights summing to 1 give an exact colour), and likewise density, start
// and end distances; the fog formula is that of the first clip with w > 0. With any
// clip weighted above 0 the fog is switched on with these values, otherwise off.
//
// A clip's fields (PlayableFogAsset) are copied into its behaviour (PlayableFog) when
// the track is built for a director.
//
//   {"type": "FogTrackAsset", "name": "Fog", "clips": [
//      {"start": 0, "duration": 6, "fogColor": "#502020", "fogMode": "Linear",
//       "fogDensity": 0.01, "fogStartDistance": 0, "fogEndDistance": 80}, ...]}

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/RenderSettings.h"
#include "engine/timeline/TrackAsset.h"

namespace ZBGameplay {

// What a fog clip plays: a copy of its asset's fields.
struct PlayableFog {
    Engine::Color fogColor = Engine::Colors::White;
    Engine::FogMode fogMode = Engine::FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
};

struct PlayableFogAsset : Engine::ClipAsset {
    Engine::Color fogColor = Engine::Colors::White;
    Engine::FogMode fogMode = Engine::FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    PlayableFog CreatePlayable() const { return {fogColor, fogMode, fogDensity, fogStartDistance, fogEndDistance}; }
};

class FogTrackAsset : public Engine::TrackAssetOf<PlayableFogAsset> {
public:
    std::unique_ptr<Engine::TrackMixer> CreateMixer(const Engine::TrackMixerContext& context) const override;
};

// The blend of the behaviours (one per clip, in the frame's clip order) into `settings`:
// false when no clip had weight.
bool MixFog(const Engine::TrackFrame& frame, const std::vector<PlayableFog>& playables,
            Engine::RenderSettings& settings);

}  // namespace ZBGameplay
