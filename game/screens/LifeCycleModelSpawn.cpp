/*
 * Picks and spawns one character model for a single life stage. The stage's position indexes the
 * job history, the job found there may supply a model, and the placeholder covers the other cases.
 */
#include "game/screens/LifeCycleModelSpawn.h"

#include "engine/log/Log.h"
#include "engine/scene/LayerMask.h"
#include "engine/world/World.h"
#include "game/config/Layers.h"
#include "game/meters/JobState.h"

namespace ZBGameplay {
namespace {
// Recursion stops at an inactive object, so neither it nor its descendants change layer.
void SetLayerOnActiveTree(Engine::GameObject& object, int layer) {
    if (!object.ActiveSelf()) return;
    object.SetLayer(layer);
    for (Engine::Transform* child : object.GetTransform().Children())
        SetLayerOnActiveTree(child->GetGameObject(), layer);
}
}  // namespace

void LifeCycleModelSpawn::Start() {
    const auto index = static_cast<std::size_t>(StagePosition(m_modelStageType));
    Engine::TemplateRef model = m_placeholderModel;
    const std::vector<std::string> history = JobState::TempJobHistory();
    if (index < history.size()) {
        // Kept even if FindJob finds no job for it, so JobNodeId() can name a job while the
        // placeholder is shown.
        m_jobNode = history[index];
        const JobNode* job = JobState::FindJob(m_jobNode);
        if (job && job->characterModel) model = job->characterModel;
    }
    if (!model) {
        Engine::Log::Error("LifeCycleModelSpawn", Name() + ": no character model for stage " + std::to_string(index) +
                                                      " and m_placeholderModel is not set");
        return;
    }

    Engine::GameObject* spawned = GetWorld().Instantiate(model, &GetTransform());
    if (!spawned) return;
    Engine::Transform& transform = spawned->GetTransform();
    transform.SetLocalPosition(Engine::Vector3(0.0f));
    transform.SetRotation(Engine::IdentityRotation());
    const int characterLayer = Engine::LayerMask::NameToLayer(Layers::CHARACTER);
    if (characterLayer >= 0) SetLayerOnActiveTree(*spawned, characterLayer);
    // Reached only after a successful spawn; on both earlier returns SpawnedModel() stays null.
    m_spawnedModel = spawned;
}

}  // namespace ZBGameplay
