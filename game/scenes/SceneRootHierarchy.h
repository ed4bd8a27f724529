#pragma once
// Marks an object as part of a scene root's hierarchy; it carries nothing.

#include "engine/scene/Component.h"

namespace ZBGameplay {

class SceneRootHierarchy : public Engine::Component {};

}  // namespace ZBGameplay
