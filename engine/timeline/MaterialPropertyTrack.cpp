/*
 * Finds the material a track drives, then writes the weighted blend of its clips into one property
 * of it. CreateMixer settles the material once, when the director builds its graph, and the mixer
 * shares ownership of it from then on. A later change of the renderer's material is therefore not
 * picked up until the graph is rebuilt.
 */
#include "engine/timeline/MaterialPropertyTrack.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

class MaterialPropertyMixer final : public TrackMixer {
public:
    explicit MaterialPropertyMixer(std::shared_ptr<Material> material) : m_material(std::move(material)) {}
    void Mix(const TrackFrame& frame) override {
        if (m_material) MixMaterialProperty(frame, *m_material);
    }

private:
    std::shared_ptr<Material> m_material;
};

}  // namespace

std::unique_ptr<TrackMixer> MaterialPropertyTrack::CreateMixer(const TrackMixerContext& context) const {
    std::shared_ptr<Material> bound;
    if (const TrackBinding* binding = context.binding) {
        if (binding->material) {
            bound = binding->material;
        } else if (const GameObject* object = binding->object.Get()) {
            if (const MeshRenderer* renderer = object->GetComponent<MeshRenderer>()) {
                bound = renderer->SharedMaterialPtr(0);
            }
        }
    }
    // Also reached when a binding exists but yields no material, such as an object without a
    // MeshRenderer.
    if (!bound) bound = material;
    return std::make_unique<MaterialPropertyMixer>(std::move(bound));
}

bool MixMaterialProperty(const TrackFrame& frame, Material& material) {
    const MaterialPropertyClip* first = nullptr;
    Color color(0.0f);
    float value = 0.0f;
    bool weighted = false;
    for (const ClipState& state : frame.clips) {
        const MaterialPropertyClip* clip = state.clip->As<MaterialPropertyClip>();
        if (!clip) continue;
        // Taken before the weight test, so the target property does not switch while clips fade:
        // with the first clip at weight 0, a second clip's colour still goes to the first clip's
        // property.
        if (!first) first = clip;
        if (state.weight <= 0.0f) continue;
        weighted = true;
        color += state.weight * clip->color;
        value += state.weight * clip->value;
    }
    if (!first || !weighted) return false;
    if (first->propertyType == MaterialPropertyType::Color) {
        material.SetColor(first->propertyName, color);
    } else {
        material.SetFloat(first->propertyName, value);
    }
    return true;
}

}  // namespace Engine
