#pragma once
// A track that drives the world's fog (RenderWorld::Settings). Each evaluation blends
// its clips by weight: colour = sum of w x fogColor (from zero, alpha included, so
// weights summing to 1 give an exact colour), and likewise density, start and end
// distances; the fog formula is that of the first clip with w > 0. With any clip
// weighted above 0 the fog is switched on with these values, otherwise off.
//
//   {"type": "FogTrack", "name": "Fog", "clips": [
//      {"start": 0, "duration": 6, "fogColor": "#502020", "fogMode": "Linear",
//       "fogDensity": 0.01, "fogStartDistance": 0, "fogEndDistance": 80}, ...]}

#include "engine/math/MathTypes.h"
#include "engine/render/RenderSettings.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

struct FogClip : ClipAsset {
    Color fogColor = Colors::White;
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
};

class FogTrack : public TrackAssetOf<FogClip> {
public:
    std::unique_ptr<TrackMixer> CreateMixer(const TrackMixerContext& context) const override;
};

// The blend of fog clips, also usable on its own: false when no clip had weight.
bool MixFog(const TrackFrame& frame, RenderSettings& settings);

}  // namespace Engine
