#pragma once
// The container of a stage's chunks: its direct children are the chunks in path
// order. When it comes alive it registers every chunk with the level manager (the
// first chunk's path is the start path) and sets up each chunk's gate group.
// Chunks stay where they were authored; the session controller joins their paths.
//
// Content: {"type": "PathChunksRoot"}

#include "engine/scene/Component.h"

namespace ZBGameplay {

class ProjectSceneRoot;

class PathChunksRoot : public Engine::Component {
public:
    void Awake() override;

    void RegisterSplines();
    void RegisterGates();
    // Authoring: lays every chunk below the container at the end of the one before.
    void RefreshChunks();
    // Moves `source` to `target`'s end point and turns it to `target`'s end direction.
    void AttachTo(ProjectSceneRoot& source, const ProjectSceneRoot& target);
};

}  // namespace ZBGameplay
