#pragma once
// What each component of a UI tree is to a raycast (a canvas group, a graphic, a rect
// transform), worked out once per dynamic type and remembered: a press on a busy
// screen visits hundreds of components, and casting each to every role cost more
// than the rest of the walk.

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

class CanvasGroup;
class Component;
class Graphic;
class RectTransform;

class UIRoles {
public:
    // Null when the component does not play that role.
    const CanvasGroup* AsGroup(const Component& component);
    Graphic* AsGraphic(Component& component);
    const RectTransform* AsRect(const Component& component);

private:
    enum : std::uint8_t { kGroup = 1, kGraphic = 2, kRect = 4 };
    std::uint8_t RolesOf(const Component& component);

    // Keyed by the type_info object: a type seen through two of them is only worked
    // out twice, never wrongly.
    std::unordered_map<const std::type_info*, std::uint8_t> m_roles;
};

}  // namespace Engine
