#pragma once
// The mood timeline's material track (MaterialTrackAsset): drives one property of a
// material, a named colour or float. It is bound to a material by the director (a
// material, or an object whose MeshRenderer's shared material is taken), else by its
// own "material" field; unbound it does nothing. The property's name and kind are
// those of the first clip. Each evaluation sums w x color (from zero, alpha included)
// or w x value over the clips; when any clip had w > 0 the material's property is set
// to the result, otherwise it is left as it is.
//
// A clip's fields (PlayableMaterialAsset) are copied into its behaviour
// (PlayableMaterial) when the track is built for a director.
//
//   {"type": "MaterialTrackAsset", "name": "Ground", "material": {"resource": "Materials/Ground"},
//    "clips": [{"start": 0, "duration": 6, "propertyName": "_Color", "propertyType": "Color",
//               "color": "#402010"}, ...]}

#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/timeline/TrackAsset.h"

namespace ZBGameplay {

// Color 0, Float 1: the material's own property kinds.
using PropertyType = Engine::MaterialPropertyType;

struct PlayableMaterial {
    std::string propertyName{Engine::Material::kMainColor};
    PropertyType propertyType = PropertyType::Color;
    Engine::Color color = Engine::Colors::White;
    float value = 0.0f;
};

struct PlayableMaterialAsset : Engine::ClipAsset {
    std::string propertyName{Engine::Material::kMainColor};
    PropertyType propertyType = PropertyType::Color;
    Engine::Color color = Engine::Colors::White;
    float value = 0.0f;

    PlayableMaterial CreatePlayable() const { return {propertyName, propertyType, color, value}; }
};

class MaterialTrackAsset : public Engine::TrackAssetOf<PlayableMaterialAsset> {
public:
    // Used when the director binds nothing for this track.
    std::shared_ptr<Engine::Material> material;

    std::unique_ptr<Engine::TrackMixer> CreateMixer(const Engine::TrackMixerContext& context) const override;
};

// The blend of the behaviours (one per clip, in the frame's clip order) onto `material`:
// false when no clip had weight.
bool MixMaterial(const Engine::TrackFrame& frame, const std::vector<PlayableMaterial>& playables,
                 Engine::Material& material);

}  // namespace ZBGameplay
