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

#include "engine/content/ContentFieldFwd.h"
#include "engine/content/ContentValue.h"
#include "engine/math/MathTypes.h"
#include "engine/render/MaterialPropertyTable.h"

namespace Engine {

class Material;

// {"<property>": value, ...}; "_Color" is refused in "colors" (it is the "color" field).
template <>
struct ContentField<MaterialPropertyTable<Color>> {
    static bool Read(const ContentValue& value, MaterialPropertyTable<Color>& out, ContentReader& reader);
};

template <>
struct ContentField<MaterialPropertyTable<float>> {
    static bool Read(const ContentValue& value, MaterialPropertyTable<float>& out, ContentReader& reader);
};

template <>
struct ContentField<std::shared_ptr<Material>> {
    static bool Read(const ContentValue& value, std::shared_ptr<Material>& out, ContentReader& reader);
};

}  // namespace Engine
