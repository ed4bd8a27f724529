/*
 * Builds the mixer for a material track and blends its clips into one material property.
 * CreateMixer settles the target material once and copies each clip's settings into a list in clip
 * order. The mixer keeps both and passes them to MixMaterial on each evaluation, which pairs the
 * list with the frame's clip states by index.
 */
#include "game/timeline/PlayableMaterial.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace ZBGameplay {
namespace {

class MaterialMixer final : public Engine::TrackMixer {
public:
    MaterialMixer(std::shared_ptr<Engine::Material> material, std::vector<PlayableMaterial> playables)
        : m_material(std::move(material)), m_playables(std::move(playables)) {}
    void Mix(const Engine::TrackFrame& frame) override {
        if (m_material) MixMaterial(frame, m_playables, *m_material);
    }

private:
    std::shared_ptr<Engine::Material> m_material;
    std::vector<PlayableMaterial> m_playables;
};

}  // namespace

std::unique_ptr<Engine::TrackMixer> MaterialTrackAsset::CreateMixer(const Engine::TrackMixerContext& context) const {
    std::shared_ptr<Engine::Material> bound;
    if (const Engine::TrackBinding* binding = context.binding) {
        if (binding->material) {
            bound = binding->material;
        } else if (const Engine::GameObject* object = binding->object.Get()) {
            if (const Engine::MeshRenderer* renderer = object->GetComponent<Engine::MeshRenderer>()) {
                bound = renderer->SharedMaterialPtr(0);
            }
        }
    }
    // Also reached when the bound object has no MeshRenderer; if this is null too, Mix does
    // nothing.
    if (!bound) bound = material;
    std::vector<PlayableMaterial> playables;
    for (const Engine::TimelineClip& clip : Clips()) {
        const PlayableMaterialAsset* asset = clip.As<PlayableMaterialAsset>();
        // A clip of another asset type still gets a default entry, since skipping it would shift
        // later entries away from their frame clips.
        playables.push_back(asset ? asset->CreatePlayable() : PlayableMaterial{});
    }
    return std::make_unique<MaterialMixer>(std::move(bound), std::move(playables));
}

bool MixMaterial(const Engine::TrackFrame& frame, const std::vector<PlayableMaterial>& playables,
                 Engine::Material& material) {
    const PlayableMaterial* first = nullptr;
    Engine::Color color(0.0f);
    float value = 0.0f;
    bool weighted = false;
    for (std::size_t i = 0; i < frame.clips.size() && i < playables.size(); ++i) {
        const PlayableMaterial& clip = playables[i];
        // Taken before the weight test, so clip 0 names the property even while its own weight is
        // 0.
        if (!first) first = &clip;
        const float w = frame.clips[i].weight;
        if (w <= 0.0f) continue;
        weighted = true;
        // The sum is not divided by the total weight: values 2 and 4 at weight 0.5 each give 3,
        // but 2 alone at 0.5 gives 1.
        color += w * clip.color;
        value += w * clip.value;
    }
    if (!first || !weighted) return false;
    if (first->propertyType == PropertyType::Color) {
        material.SetColor(first->propertyName, color);
    } else {
        material.SetFloat(first->propertyName, value);
    }
    return true;
}

}  // namespace ZBGameplay
