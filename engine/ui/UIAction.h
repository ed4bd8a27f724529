#pragma once
// A call to a named, parameterless operation of a component, bound in content so
// screens wire their buttons without code:
//
//   {"type": "Button", "m_onClick": [{"target": {"ref": 1, "component": "StartScreen"},
//                                     "method": "StartGame"}]}
//
// Operations become callable by name once their type registers them, beside its
// content fields:
//
//   Engine::RegisterUIAction<StartScreen>("StartGame", &StartScreen::StartGame);
//
// A registration applies to the type and everything derived from it. Registering the
// same name for the same type again does nothing.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/content/ContentFieldFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

struct UIAction {
    Ref<Component> target;
    std::string method;

    // Calls it; a missing target or an unknown operation logs and does nothing.
    void Invoke() const;
};

class UIActionRegistry {
public:
    // Answers false when the component is not of the registered type; calls the
    // operation only when `invoke` is set.
    using Call = std::function<bool(Component& component, bool invoke)>;

    static void Register(std::type_index type, std::string name, Call call);
    // True when `component` has an operation of that name.
    static bool Has(Component& component, std::string_view name);
    // Calls it; false when there is none.
    static bool Invoke(Component& component, std::string_view name);
};

template <typename T>
void RegisterUIAction(std::string name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterUIAction<T>: T must be a component");
    UIActionRegistry::Register(std::type_index(typeid(T)), std::move(name),
                               [method](Component& component, bool invoke) {
                                   T* target = dynamic_cast<T*>(&component);
                                   if (!target) return false;
                                   if (invoke) (target->*method)();
                                   return true;
                               });
}

template <>
struct ContentField<UIAction> {
    static bool Read(const ContentValue& value, UIAction& out, ContentReader& reader);
};

}  // namespace Engine
