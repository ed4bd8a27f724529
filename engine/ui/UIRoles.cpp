/*
 * Tells a raycast what a component is, paying for the dynamic_casts once per dynamic type. Of asks
 * KindsOf for a set of bits, found in m_kinds or worked out and added there, and turns each set
 * bit into a typed pointer.
 */
#include "engine/ui/UIRoles.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

std::uint8_t UIRoles::KindsOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kinds] : m_kinds) {
        if (known == type) return kinds;
    }
    // The bits combine: a type that is both a canvas group and a graphic gives 1 | 2 = 3. A type
    // with no role is stored as 0, so it is not cast again either.
    std::uint8_t kinds = 0;
    if (dynamic_cast<const CanvasGroup*>(&component)) kinds |= kGroup;
    if (dynamic_cast<const Graphic*>(&component)) kinds |= kGraphic;
    if (dynamic_cast<const RectTransform*>(&component)) kinds |= kRect;
    m_kinds.emplace_back(type, kinds);
    return kinds;
}

UIRoles::Roles UIRoles::Of(Component& component) {
    const std::uint8_t kinds = KindsOf(component);
    Roles roles;
    // The casts below were checked with dynamic_cast for this very dynamic type.
    // NOLINTBEGIN(cppcoreguidelines-pro-type-static-cast-downcast)
    if (kinds & kGroup) roles.group = static_cast<const CanvasGroup*>(&component);
    if (kinds & kGraphic) roles.graphic = static_cast<Graphic*>(&component);
    if (kinds & kRect) roles.rect = static_cast<const RectTransform*>(&component);
    // NOLINTEND(cppcoreguidelines-pro-type-static-cast-downcast)
    return roles;
}

}  // namespace Engine
