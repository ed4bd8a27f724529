#pragma once
// A track that drives one property of a material: a named colour or float. It is bound
// to a material by the director (a material, or an object whose MeshRenderer's shared
// material is taken), else by its own "material" field; unbound it does nothing. The
// property's name and kind are those of the first clip. Each evaluation sums
// w x color (from zero, alpha included) or w x value over the clips; when any clip had
// w > 0 the material's property is set to the result, otherwise it is left as it is.
//
//   {"type": "MaterialPropertyTrack", "name": "Ground", "material": {"resource": "Materials/Ground"},
//    "clips": [{"start": 0, "duration": 6, "propertyName": "_Color", "propertyType": "Color",
//               "color": "#402010"}, ...]}

#include <memory>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/timeline/TrackAsset.h"

namespace Engine {

struct MaterialPropertyClip : ClipAsset {
    std::string propertyName{Material::kMainColor};
    MaterialPropertyType propertyType = MaterialPropertyType::Color;
    Color color = Colors::White;
    float value = 0.0f;
};

class MaterialPropertyTrack : public TrackAssetOf<MaterialPropertyClip> {
public:
    // Used when the director binds nothing for this track.
    std::shared_ptr<Material> material;

    std::unique_ptr<TrackMixer> CreateMixer(const TrackMixerContext& context) const override;
};

// The blend of material-property clips onto `material`: false when no clip had weight.
bool MixMaterialProperty(const TrackFrame& frame, Material& material);

}  // namespace Engine
