#include "engine/ui/UIRoles.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

std::uint8_t UIRoles::RolesOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (const auto known = m_roles.find(type); known != m_roles.end()) return known->second;
    std::uint8_t roles = 0;
    if (dynamic_cast<const CanvasGroup*>(&component)) roles |= kGroup;
    if (dynamic_cast<const Graphic*>(&component)) roles |= kGraphic;
    if (dynamic_cast<const RectTransform*>(&component)) roles |= kRect;
    m_roles.emplace(type, roles);
    return roles;
}

const CanvasGroup* UIRoles::AsGroup(const Component& component) {
    return (RolesOf(component) & kGroup) ? static_cast<const CanvasGroup*>(&component) : nullptr;
}

Graphic* UIRoles::AsGraphic(Component& component) {
    return (RolesOf(component) & kGraphic) ? static_cast<Graphic*>(&component) : nullptr;
}

const RectTransform* UIRoles::AsRect(const Component& component) {
    return (RolesOf(component) & kRect) ? static_cast<const RectTransform*>(&component) : nullptr;
}

}  // namespace Engine
