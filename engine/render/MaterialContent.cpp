#include "engine/render/MaterialContent.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Material.h"

namespace Engine {

bool ContentField<std::shared_ptr<Material>>::Read(const ContentValue& value, std::shared_ptr<Material>& out,
                                                   ContentReader& reader) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_object()) {
        reader.Expected("a material: {\"resource\": \"Materials/Name\"} or {\"color\": ..., ...}", value);
        return false;
    }
    if (value.contains("resource")) {
        const std::optional<std::string> path = Detail::ResourcePath(value, reader);
        if (!path) return false;
        std::shared_ptr<Material> material = reader.Library().Load<Material>(*path);
        if (!material) {
            reader.Error("missing material \"" + *path + "\"");
            return false;
        }
        out = std::move(material);
        return true;
    }
    auto material = std::make_shared<Material>();
    if (!reader.ReadRecord(value, std::type_index(typeid(Material)), material.get())) return false;
    out = std::move(material);
    return true;
}

}  // namespace Engine
