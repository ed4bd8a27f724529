/*
 * Creates pop-ups from templates, counts them and takes them through opening, closing and
 * destruction. ShowPopup calls CreateInstance and then Present, which announces the pop-up and
 * initialises it. Close runs once, plays the outro when that is possible and ends in FinishClose,
 * which calls the callback and requests destruction. OnDestroy then announces the end and lowers
 * the shared count s_popupsActive. That count rises only in InitialiseBase, so m_initialised must
 * pair each rise with one fall, and back-button handling relies on it.
 */
#include "core/ui/PopUpBase.h"

#include <fmt/format.h>

#include "core/analytics/schemas/AnalyticsSchemas.h"
#include "core/events/CoreEvents.h"
#include "core/registry/Zezarude.h"
#include "core/ui/UIAnimator.h"
#include "core/ui/UISounds.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace ZBUserInterface {
namespace {
constexpr std::string_view kTag = "PopUp";

// The root canvas the core UI holds, or null.
Engine::GameObject* CoreCanvas() {
    ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    return core ? core->GetCanvas() : nullptr;
}

// True when the animator can really play the state, so a finish callback will come.
bool CanPlay(const UIAnimator* animator, const char* state) {
    // The state must be known both to the UIAnimator and, below, to the engine's animator. A wrong
    // yes would leave Close waiting for a callback that never comes, with m_closing already
    // blocking another try.
    if (!animator || !animator->HasAnimationStateWithName(state)) return false;
    if (!animator->IsActiveAndEnabled()) return false;
    const Engine::Animator* engineAnimator = animator->GetAnimator();
    return engineAnimator && engineAnimator->IsActiveAndEnabled() && engineAnimator->HasState(state);
}
}  // namespace

Engine::TemplateRef PopUpBase::LoadPopUpTemplate(std::string_view templatePath) {
    // Resources logs the path when it does not resolve.
    return Engine::Resources::LoadTemplate(templatePath);
}

Engine::GameObject* PopUpBase::CreateInstance(const Engine::TemplateRef& templateObject) {
    if (!templateObject) {
        Engine::Log::Error(kTag, fmt::format("pop-up template not found: {}", templateObject.Path()));
        return nullptr;
    }
    Engine::GameObject* canvas = CoreCanvas();
    Engine::World* world = Engine::World::Active();
    if (!canvas || !world) {
        // Made without a canvas it would be invisible yet counted as open: not made at all.
        Engine::Log::Error(kTag,
                           fmt::format("no root canvas in the core UI: pop-up {} is not shown", templateObject.Path()));
        return nullptr;
    }
    Engine::GameObject* instance = world->Instantiate(templateObject, &canvas->GetTransform());
    if (instance) instance->GetTransform().SetAsLastSibling();
    return instance;
}

PopUpBase* PopUpBase::Present(Engine::GameObject& instance, PopUpBase* popUp, Action closedCallback,
                              std::type_index type) {
    // The instance already exists at this point, so it has to be destroyed or an unmanaged dialog
    // would stay on the canvas. It was never initialised, so the count is untouched.
    if (!popUp) {
        const Engine::ContentType* registered = Engine::ComponentRegistry::Instance().Find(type);
        Engine::Log::Error(kTag, fmt::format("pop-up \"{}\" has no {} component; it is removed", instance.Name(),
                                             registered ? registered->name : std::string(type.name())));
        Engine::Object::Destroy(instance);
        return nullptr;
    }
    // Raised before InitialiseBase, so PopupShown listeners do not yet find this pop-up in
    // NumPopupsActive: the first one shown still reads 0.
    ZBCore::CoreEvents::SendPopupShownEvent(popUp);
    popUp->InitialiseBase(std::move(closedCallback));
    return popUp;
}

void PopUpBase::InitialiseBase(Action closedCallback) {
    // A second call would count the pop-up twice, while OnDestroy uncounts it once.
    if (m_initialised) return;
    m_initialised = true;
    m_closedcallback = std::move(closedCallback);
    ++s_popupsActive;
    m_uiAnimator = GetComponent<UIAnimator>();
    m_onBackPressed = ZBCore::CoreEvents::SystemBackPressed.Add(this, &PopUpBase::HandleBackPressed);
    if (CanPlay(m_uiAnimator.Get(), ANIM_INTRO)) m_uiAnimator->PlayAnimation(ANIM_INTRO);
}

void PopUpBase::Close() {
    if (m_closing) return;
    // Set before anything else runs, so a second press during the outro or a Close from the
    // callback returns at once.
    m_closing = true;
    UISounds::PlayButtonNegative();

    UIAnimator* animator = m_uiAnimator.Get();
    if (CanPlay(animator, ANIM_OUTRO)) {
        animator->PlayAnimation(ANIM_OUTRO, [this] { FinishClose(); });
    } else {
        FinishClose();
    }

    // Without an outro FinishClose has already run by now, so this relies on Destroy only
    // requesting destruction and leaving the members usable.
    if (m_analyticSchemaKey != -1) {
        if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) {
            analytics->CloseEventWithKey<ZBAnalytics::PlayerPopupSchema>(m_analyticSchemaKey);
        }
        // -1 means no open record, so GetSchema answers null from here on.
        m_analyticSchemaKey = -1;
    }
}

void PopUpBase::FinishClose() {
    // A copy: the callback may show another pop-up or close things.
    const Action callback = m_closedcallback;
    // Runs before destruction is requested, so this pop-up is still counted: one shown from the
    // callback brings the count to 2 until this one's OnDestroy.
    if (callback) callback();
    Engine::Object::Destroy(GetGameObject());
}

void PopUpBase::OnClosedPopUpPressed() {
    // A close type set earlier is kept. This has to come before Close, which ends the record.
    if (ZBAnalytics::PlayerPopupSchema* schema = GetSchema(); schema && !schema->HasSetCloseType()) {
        schema->SetCloseType("Close");
    }
    Close();
}

void PopUpBase::HandleBackPressed() {
    // Each initialised pop-up hears the same event. With two open the count is 2 and neither
    // closes; one still playing its outro counts as well.
    if (s_popupsActive == 1 && AllowHardBackButtonPress()) Close();
}

void PopUpBase::CreateSchema() {
    ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics();
    // A repeated call keeps the record already open, so its key is not lost.
    if (!analytics || m_analyticSchemaKey != -1) return;
    m_analyticSchemaKey =
        analytics->AddEventWithKey(std::make_unique<ZBAnalytics::PlayerPopupSchema>(GetGameObject().Name()));
}

ZBAnalytics::PlayerPopupSchema* PopUpBase::GetSchema() const {
    ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics();
    if (!analytics || m_analyticSchemaKey == -1) return nullptr;
    return analytics->GetEventWithKey<ZBAnalytics::PlayerPopupSchema>(m_analyticSchemaKey);
}

void PopUpBase::OnDestroy() {
    // A pop-up that never got through InitialiseBase was not counted, so it must neither lower the
    // count nor announce a close.
    if (!m_initialised) return;
    m_initialised = false;
    // Pop-ups of this game make no web requests of their own, so none is pending here.
    ZBCore::CoreEvents::SendPopupClosedEvent(this);
    // Lowered after the event, so PopupClosed listeners still see this pop-up counted: for the
    // last one they read 1, not 0.
    --s_popupsActive;
}

}  // namespace ZBUserInterface
