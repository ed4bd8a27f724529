#pragma once
// Meshes in content: a field of type std::shared_ptr<const Mesh> names a primitive,
// "Cube", "Sphere", "Capsule", "Cylinder", "Plane" or "Quad", either as a plain
// string or as {"primitive": "Cube"}; null means no mesh.

#include <memory>

#include "engine/content/ContentFieldFwd.h"
#include "engine/render/Mesh.h"

namespace Engine {

template <>
struct ContentField<std::shared_ptr<const Mesh>> {
    static bool Read(const ContentValue& value, std::shared_ptr<const Mesh>& out, ContentReader& reader);
};

}  // namespace Engine
