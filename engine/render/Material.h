#pragma once
// How a surface looks: a main colour ("_Color") plus named colour and float properties,
// and whether it is drawn blended (transparent). A material is a plain object shared
// by every renderer that uses it: authored as a JSON resource and loaded by path
// (Material::Load("Materials/GateFrame")), or created in code. Changing a shared
// material changes every renderer that draws it; a renderer's own copy
// (MeshRenderer::GetMaterial) changes only that renderer.
//
// Every change bumps Revision(), so a backend can cache per material.
//
// The resource form (see MaterialContent.h), content/resources/Materials/GateFrame.json:
//   {"name": "GateFrame", "color": "#FFC83C", "transparent": false,
//    "colors": {"_EmissionColor": [0.2, 0.1, 0, 1]}, "floats": {"_Glossiness": 0.4}}
// Code that registers a content field of type std::shared_ptr<Material> includes this
// header, so the field also takes inline materials.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/MathTypes.h"
#include "engine/render/MaterialPropertyTable.h"

namespace Engine {

// The kinds of value a material property holds.
enum class MaterialPropertyType { Color = 0, Float = 1 };

class Material {
public:
    // The main colour's property name.
    static constexpr std::string_view kMainColor = "_Color";

    Material() = default;
    explicit Material(std::string name, const Color& color = Colors::White);

    // A renderer's own copy of `source`, named "<name> (Instance)".
    static Material InstanceOf(const Material& source);
    // The material resource at `path` (shared, cached per path) from the active world's
    // content, or null (logged) when there is none. Equal to Resources::Load<Material>.
    static std::shared_ptr<Material> Load(std::string_view resourcePath);
    // The look of a renderer without a material: plain white, opaque.
    static const Material& Default();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name);

    // The main colour.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color);

    // Named colours; "_Color" is the main colour. A missing one reads as clear (0, 0, 0, 0).
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    bool HasColor(std::string_view name) const;
    // Named floats; a missing one reads as 0.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    // A colour or a float of that name.
    bool HasProperty(std::string_view name) const { return HasColor(name) || HasFloat(name); }

    // The named colours besides the main one, and the floats, in the order first set.
    const MaterialPropertyTable<Color>& ColorProperties() const { return m_colors; }
    const MaterialPropertyTable<float>& FloatProperties() const { return m_floats; }

    // Takes every property of `source` (colours, floats, transparency), not its name.
    void CopyPropertiesFrom(const Material& source);

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    std::uint64_t Revision() const { return m_revision; }

private:
    friend void RegisterRenderTypes();

    void Touch() { ++m_revision; }

    std::string m_name = "Material";
    Color m_color = Colors::White;
    MaterialPropertyTable<Color> m_colors;
    MaterialPropertyTable<float> m_floats;
    bool m_transparent = false;
    std::uint64_t m_revision = 0;
};

}  // namespace Engine

// Content fields of materials: std::shared_ptr<Material> by resource or inline.
#include "engine/render/MaterialContent.h"
