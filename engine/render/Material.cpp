/*
 * Stores a material's look and counts its changes. The main colour lives in its own field and the
 * other colours and floats in tables, so the by-name colour calls check for "_Color" first. Each
 * setter ends in Touch(); a new one must do the same, or caches keyed on the revision go stale.
 */
#include "engine/render/Material.h"

#include "engine/content/Resources.h"
#include "engine/log/Log.h"

namespace Engine {

Material::Material(std::string name, const Color& color) : m_name(std::move(name)), m_color(color) {}

Material Material::InstanceOf(const Material& source) {
    Material copy = source;
    copy.m_name = source.m_name + " (Instance)";
    // The copy counts from 0 again, so a revision identifies a state only together with its
    // material.
    copy.m_revision = 0;
    return copy;
}

std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
    std::shared_ptr<Material> material = Resources::Load<Material>(resourcePath);
    if (!material) Log::Error("Render", "no material \"" + std::string(resourcePath) + "\" in the content resources");
    return material;
}

const Material& Material::Default() {
    // Built on the first call and shared by all callers.
    static const Material material("Default", Colors::White);
    return material;
}

void Material::SetName(std::string name) {
    m_name = std::move(name);
    Touch();
}

void Material::SetColor(const Color& color) {
    m_color = color;
    Touch();
}

Color Material::GetColor(std::string_view name) const {
    if (name == kMainColor) return m_color;
    const Color* found = m_colors.Find(name);
    // Clear is also a valid stored value; HasColor tells a missing colour from one set to clear.
    return found ? *found : Colors::Clear;
}

void Material::SetColor(std::string_view name, const Color& color) {
    if (name == kMainColor) {
        // This overload already calls Touch(), so returning here counts the change once.
        SetColor(color);
        return;
    }
    m_colors.Set(name, color);
    Touch();
}

bool Material::HasColor(std::string_view name) const {
    return name == kMainColor || m_colors.Find(name) != nullptr;
}

float Material::GetFloat(std::string_view name) const {
    const float* found = m_floats.Find(name);
    return found ? *found : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    m_floats.Set(name, value);
    Touch();
}

bool Material::HasFloat(std::string_view name) const {
    return m_floats.Find(name) != nullptr;
}

void Material::CopyPropertiesFrom(const Material& source) {
    // Copying onto itself changes nothing, so the revision stays put.
    if (&source == this) return;
    m_color = source.m_color;
    m_colors = source.m_colors;
    m_floats = source.m_floats;
    m_transparent = source.m_transparent;
    Touch();
}

void Material::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Touch();
}

}  // namespace Engine
