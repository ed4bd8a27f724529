#pragma once
// The base of every pop-up: a modal dialog made from a template, placed as the last
// child of the root canvas (drawn over everything), counted while it lives and
// destroyed when closed. It plays its "Intro"/"Outro" through the UIAnimator on its
// object, calls its close callback once, and closes on the hardware back button when
// it is the only pop-up open and allows it.
//
//   auto* info = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/PopUpInfo", [] { ... });
//
// Showing raises CoreEvents::PopupShown; destruction (however it happens) raises
// CoreEvents::PopupClosed and uncounts the pop-up. Subclasses that override OnDestroy
// call the base's version.

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/content/TemplateRef.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBAnalytics {
class PlayerPopupSchema;
}

namespace ZBUserInterface {

class UIAnimator;

class PopUpBase : public Engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    // Makes the pop-up under the core UI's root canvas and answers its T component;
    // null (logged) when the template does not resolve, there is no canvas, or the
    // template has no T.
    template <typename T>
    static T* ShowPopup(std::string_view templatePath, Action closedCallback = {});
    template <typename T>
    static T* ShowPopup(const Engine::TemplateRef& templateObject, Action closedCallback = {});

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static std::int32_t NumPopupsActive() { return s_popupsActive; }

    // Plays "Outro" when the animator knows it, then calls the close callback and
    // destroys the object; without it, both at once. A second Close does nothing.
    void Close();
    // Bound to a close button.
    void OnClosedPopUpPressed();
    // Closes only when this is the one pop-up open and it allows the back button.
    void HandleBackPressed();
    // False for pop-ups the back button must not dismiss.
    virtual bool AllowHardBackButtonPress() const { return true; }

    // Opens the pop-up's analytics record, for pop-ups that want one (call it when
    // created); Close closes it.
    void CreateSchema();
    // The open record (stamped with the pop-up type), or null.
    ZBAnalytics::PlayerPopupSchema* GetSchema() const;

    bool IsClosing() const { return m_closing; }

    void OnDestroy() override;

protected:
    PopUpBase() = default;

    // Stores the callback, counts the pop-up, finds its UIAnimator and listens for the
    // back button. Called once by ShowPopup.
    void InitialiseBase(Action closedCallback);

    Action m_closedcallback;
    Engine::Ref<UIAnimator> m_uiAnimator;
    std::int32_t m_analyticSchemaKey = -1;

private:
    static Engine::GameObject* CreateInstance(const Engine::TemplateRef& templateObject);
    static Engine::TemplateRef LoadPopUpTemplate(std::string_view templatePath);
    // Raises PopupShown and initialises; destroys the instance when `popUp` is null.
    static PopUpBase* Present(Engine::GameObject& instance, PopUpBase* popUp, Action closedCallback,
                              std::type_index type);
    void FinishClose();

    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): one screen
    inline static std::int32_t s_popupsActive = 0;
    bool m_initialised = false;
    bool m_closing = false;
    Engine::Subscription m_onBackPressed;
};

template <typename T>
T* PopUpBase::ShowPopup(std::string_view templatePath, Action closedCallback) {
    return ShowPopup<T>(LoadPopUpTemplate(templatePath), std::move(closedCallback));
}

template <typename T>
T* PopUpBase::ShowPopup(const Engine::TemplateRef& templateObject, Action closedCallback) {
    static_assert(std::is_base_of_v<PopUpBase, T>, "ShowPopup<T>: T must derive from PopUpBase");
    Engine::GameObject* instance = CreateInstance(templateObject);
    if (!instance) return nullptr;
    T* popUp = instance->GetComponent<T>();
    return static_cast<T*>(Present(*instance, popUp, std::move(closedCallback), std::type_index(typeid(T))));
}

}  // namespace ZBUserInterface
