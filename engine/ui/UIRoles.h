#pragma once
// What each component of a UI tree is to a raycast (a canvas group, a graphic, a rect
// transform), worked out once per dynamic type and remembered: a press on a busy
// screen visits hundreds of components, and casting each to every role cost more
// than the rest of the walk.

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

class CanvasGroup;
class Component;
class Graphic;
class RectTransform;

class UIRoles {
public:
    struct Roles {
        const CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        const RectTransform* rect = nullptr;
    };
    Roles Of(Component& component);

private:
    enum : std::uint8_t { kGroup = 1, kGraphic = 2, kRect = 4 };
    std::uint8_t KindsOf(const Component& component);

    // A UI tree holds a handful of component types: a short list searched from the
    // front beats hashing. Keyed by the type_info object: a type seen through two of
    // them is only worked out twice, never wrongly.
    std::vector<std::pair<const std::type_info*, std::uint8_t>> m_kinds;
};

}  // namespace Engine
