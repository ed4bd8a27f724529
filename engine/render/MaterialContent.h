#pragma once
// Materials in content. A material resource (any path below content/resources/,
// "Materials/..." by habit) is one object of these fields (registered as the record
// "Material"):
//   "name"         string (default "Material")
//   "color"        the main colour ([r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"), default white
//   "colors"       {"<property>": colour, ...}, other named colours ("_Color" is "color")
//   "floats"       {"<property>": number, ...}
//   "transparent"  bool, default false
// A field of type std::shared_ptr<Material> takes {"resource": "Materials/GateFrame"}
// (one shared material per path, the same one Material::Load answers) or the same
// object inline (a material of its own):
//   {"type": "MeshRenderer", "m_mesh": "Cube", "m_materials": [{"resource": "Materials/GateFrame"},
//                                                              {"color": "#3060FF"}]}

#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/ContentField.h"
#include "engine/content/ContentValue.h"
#include "engine/math/MathTypes.h"
#include "engine/render/MaterialPropertyTable.h"

namespace Engine {

class Material;

template <typename T>
struct ContentField<MaterialPropertyTable<T>> {
    static bool Read(const ContentValue& value, MaterialPropertyTable<T>& out, ContentReader& reader) {
        if (!value.is_object()) {
            reader.Expected("an object of named properties {\"_Name\": value, ...}", value);
            return false;
        }
        MaterialPropertyTable<T> table;
        for (const auto& [name, entry] : value.items()) {
            ContentReader::Scope scope = reader.EnterField(name);
            if constexpr (std::is_same_v<T, Color>) {
                if (name == "_Color") {
                    reader.Error("the main colour is the material's \"color\" field; entry skipped");
                    continue;
                }
            }
            T item{};
            if (ContentField<T>::Read(entry, item, reader)) table.Set(name, item);
        }
        out = std::move(table);
        return true;
    }
};

template <>
struct ContentField<std::shared_ptr<Material>> {
    static bool Read(const ContentValue& value, std::shared_ptr<Material>& out, ContentReader& reader);
};

}  // namespace Engine
