#pragma once
// What a director binds one of its timeline's tracks to, by track name: a scene object
// (the object whose PlayableDirector a nested-timeline track drives, or whose
// MeshRenderer's shared material a material track drives) or a material.
//
//   "m_bindings": [{"track": "Nested", "object": {"ref": 7}},
//                  {"track": "Ground", "material": {"resource": "Materials/Ground"}}]

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Material;
class PlayableDirector;
class World;

struct TrackBinding {
    std::string track;
    Ref<GameObject> object;
    std::shared_ptr<Material> material;
};

// What a track's mixer is made with.
struct TrackMixerContext {
    PlayableDirector& director;
    World& world;
    // The director's binding for the track, or null.
    const TrackBinding* binding = nullptr;
};

}  // namespace Engine
