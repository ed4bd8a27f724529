/*
 * Reads a mesh field by narrowing the accepted shapes to one primitive name and looking up the
 * shared mesh for it. A failure is reported through the reader and leaves `out` as it was.
 */
#include "engine/render/MeshContent.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentField.h"
#include "engine/content/ContentReader.h"
#include "engine/render/PrimitiveMesh.h"

namespace Engine {

bool ContentField<std::shared_ptr<const Mesh>>::Read(const ContentValue& value, std::shared_ptr<const Mesh>& out,
                                                     ContentReader& reader) {
    // Null is a valid value, so it clears the field and counts as success.
    if (value.is_null()) {
        out.reset();
        return true;
    }
    // Pointing at either the value or its "primitive" member lets both spellings share the checks
    // below.
    const ContentValue* name = &value;
    if (value.is_object()) {
        const auto primitive = value.find("primitive");
        if (primitive == value.end()) {
            reader.Expected("a mesh: a primitive name or {\"primitive\": \"Cube\"}", value);
            return false;
        }
        name = &*primitive;
    }
    if (!name->is_string()) {
        reader.Expected("a primitive name (Cube, Sphere, Capsule, Cylinder, Plane, Quad)", *name);
        return false;
    }
    const std::optional<PrimitiveType> type = PrimitiveFromName(name->get<std::string>());
    if (!type) {
        reader.Error("\"" + name->get<std::string>() +
                     "\" is not a primitive mesh (Cube, Sphere, Capsule, Cylinder, Plane, Quad)");
        return false;
    }
    // Fields naming the same primitive share one mesh object.
    out = PrimitiveMesh(*type);
    return true;
}

}  // namespace Engine
