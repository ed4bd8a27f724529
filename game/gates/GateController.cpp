/*
 * Holds one answer of a question and shows it: Setup stores the side, weight and group and paints
 * the meshes, and Open trades the panel for the effect and reports to the group. The group answers
 * by calling PlayHideAnim on both gates, so opening one hides its partner too. Before Setup there
 * is no group, so Open changes only the visuals.
 */
#include "game/gates/GateController.h"

#include "core/ui/UIAnimator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/GameplayEvents.h"
#include "game/gates/GateGroupController.h"

namespace ZBGameplay {

void GateController::Awake() {
    m_onMoralityChanged =
        GameplayEvents::MoralityChangedEvent.Add(this, &GateController::GameplayEventsOnMoralityChangedEvent);
}

void GateController::Setup(bool isHellGate, const std::string& displayIcon, const std::string& displayText,
                           float weighting, GateGroupController& group) {
    m_isHellGate = isHellGate;
    if (Engine::Image* icon = m_displayIcon.Get()) icon->SetSprite(displayIcon);
    if (Engine::Text* text = m_displayText.Get()) text->SetText(displayText);
    m_weight = weighting;
    m_group = &group;
    // Painting picks the colour from m_isHellGate, so it has to follow the assignment above.
    PaintSide();
}

// Colour channels are scaled and alpha is taken from the material. With the default good colour,
// the green channel 0.71 stays 0.71 on the panel and becomes 0.71 * 0.7 = 0.497 on the frame.
// Without a panel reference, all painted meshes get the frame shade.
void GateController::PaintSide() {
    constexpr float kFrameShade = 0.7f;
    const Engine::Color side = m_isHellGate ? m_hellColor : m_goodColor;
    const Engine::GameObject* vfx = m_vfx.Get();
    const Engine::GameObject* panel = m_background.Get();
    for (Engine::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const Engine::Transform& where = renderer->GetTransform();
        if (vfx && where.IsChildOf(vfx->GetTransform())) continue;
        Engine::Material* material = renderer->GetMaterial(0);
        if (!material) continue;
        const bool isPanel = panel && where.IsChildOf(panel->GetTransform());
        const float shade = isPanel ? 1.0f : kFrameShade;
        material->SetColor({side.r * shade, side.g * shade, side.b * shade, material->GetColor().a});
    }
}

void GateController::Open() {
    if (Engine::GameObject* background = m_background.Get()) background->SetActive(false);
    if (Engine::Image* icon = m_displayIcon.Get()) icon->SetEnabled(false);
    if (Engine::Text* text = m_displayText.Get()) {
        // The text's parent object is switched off, so whatever else sits under it disappears as
        // well; a text without a parent stays as it is.
        if (Engine::Transform* parent = text->GetTransform().Parent()) parent->GetGameObject().SetActive(false);
    }
    if (Engine::GameObject* vfx = m_vfx.Get()) vfx->SetActive(true);
    // Reported last; from here on both gates of the group read as triggered.
    if (GateGroupController* group = m_group.Get()) group->Triggered();
}

void GateController::PlayHideAnim() {
    if (ZBUserInterface::UIAnimator* animator = m_animator.Get()) animator->PlayAnimation(ANIM_GATEDISAPPEAR);
}

bool GateController::triggered() const {
    const GateGroupController* group = m_group.Get();
    return group && group->triggered();
}

GateGroupController* GateController::group() const {
    return m_group.Get();
}

void GateController::GameplayEventsOnMoralityChangedEvent(float /*increment*/, float /*finalMorality*/) {}

}  // namespace ZBGameplay
