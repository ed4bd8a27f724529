/*
 * Walks the container's direct children to hand each chunk to the level manager and to set up the
 * gate groups, both on Awake. Laying the chunks end to end is a separate operation that Awake does
 * not run.
 */
#include "game/scenes/PathChunksRoot.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/LevelManager.h"
#include "game/gates/GateGroupController.h"
#include "game/scenes/ProjectSceneRoot.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "PathChunksRoot";
}  // namespace

void PathChunksRoot::Awake() {
    // At run time chunks keep their authored places (RefreshChunks is for authoring);
    // the session controller joins their paths once the stage has loaded.
    RegisterSplines();
    RegisterGates();
}

void PathChunksRoot::RegisterSplines() {
    LevelManager& levelManager = *LevelManager::Instance();
    bool first = true;
    for (Engine::Transform* child : GetTransform().Children()) {
        ProjectSceneRoot* chunk = child->GetGameObject().GetComponent<ProjectSceneRoot>();
        if (!chunk) {
            Engine::Log::Error(kTag, "chunk \"" + child->GetGameObject().Name() + "\" under \"" + Name() +
                                         "\" has no ProjectSceneRoot; it is left out of the path");
            continue;
        }
        levelManager.RegisterSceneRoot(*chunk);
        // The start path comes from the first child that has a ProjectSceneRoot: if child 0 lacks
        // one, child 1 provides it.
        if (first) levelManager.SetStartSpline(chunk->spline());
        first = false;
    }
}

void PathChunksRoot::RegisterGates() {
    for (Engine::Transform* child : GetTransform().Children()) {
        GateGroupController* group = child->GetGameObject().GetComponentInChildren<GateGroupController>(true);
        // A chunk without gates is simply skipped.
        if (group) group->Setup();
    }
}

void PathChunksRoot::RefreshChunks() {
    const std::vector<ProjectSceneRoot*> chunks = GetComponentsInChildren<ProjectSceneRoot>(true);
    // Goes front to back, so each chunk is attached to one already placed; the first stays where
    // it is. Writing k + 1 < size rather than k < size - 1 avoids unsigned wrap-around when there
    // are no chunks.
    for (std::size_t k = 0; k + 1 < chunks.size(); ++k) AttachTo(*chunks[k + 1], *chunks[k]);
}

void PathChunksRoot::AttachTo(ProjectSceneRoot& source, const ProjectSceneRoot& target) {
    Engine::Transform& transform = source.GetTransform();
    transform.SetPosition(target.EndPoint());
    transform.SetForward(target.EndPointForward());
}

}  // namespace ZBGameplay
