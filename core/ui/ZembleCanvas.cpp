/*
 * Sets up the background image once at the start and then keeps the layout of m_rect matched to
 * the safe area. Start does the first fit. After that LateUpdate compares the screen size and safe
 * area with the pair stored by the last fit, and fits again when either differs.
 */
#include "core/ui/ZembleCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace ZBUserInterface {
namespace {
// A tall phone's notch and home bar, as fractions of the screen height.
constexpr float kSimulatedTopInset = 132.0f / 2436.0f;
constexpr float kSimulatedBottomInset = 102.0f / 2436.0f;
}  // namespace

void ZembleCanvas::Start() {
    if (!m_canvas) m_canvas = GetComponentInParent<Engine::Canvas>(true);
    if (Engine::Image* background = m_backgroundImage.Get()) {
        if (!m_bgSprite.empty()) {
            background->SetSprite(m_bgSprite);
        } else {
            background->GetGameObject().SetActive(false);
        }
    }
    FitToSafeArea();
}

void ZembleCanvas::LateUpdate() {
    const Engine::Vector2 screen = Engine::UISystem::Of(GetWorld()).ScreenSize();
    const Engine::Rect safeArea = SafeAreaNow();
    if (screen != m_fittedScreen || !m_fittedSafeArea || !(safeArea == *m_fittedSafeArea)) FitToSafeArea();
}

Engine::Rect ZembleCanvas::SafeAreaNow() const {
    const Engine::UISystem& ui = Engine::UISystem::Of(GetWorld());
    if (!m_simulateIphoneX) return ui.SafeArea();
    const Engine::Vector2 screen = ui.ScreenSize();
    const float bottom = screen.y * kSimulatedBottomInset;
    const float top = screen.y * kSimulatedTopInset;
    // The y of the rectangle counts from the bottom edge: a screen 2436 high gives y 102 and
    // height 2436 - 102 - 132 = 2202.
    return {0.0f, bottom, screen.x, screen.y - bottom - top};
}

void ZembleCanvas::FitToSafeArea() {
    const Engine::Vector2 screen = Engine::UISystem::Of(GetWorld()).ScreenSize();
    const Engine::Rect safeArea = SafeAreaNow();
    // Stored before the early returns, so a missing panel or canvas does not bring LateUpdate back
    // here every frame; a panel set later is fitted at the next change or direct call.
    m_fittedScreen = screen;
    m_fittedSafeArea = safeArea;

    Engine::RectTransform* rect = m_rect.Get();
    const Engine::Canvas* canvas = m_canvas.Get();
    if (!rect || !canvas) return;
    const auto insets = Engine::ComputeSafeAreaInsets(safeArea, screen.y, canvas->CanvasSize().y);
    if (!insets) return;
    Engine::RectLayout layout = rect->Layout();
    Engine::FitToSafeArea(layout, *insets, m_useTopSafeArea, m_useBottomSafeArea);
    rect->SetLayout(layout);
}

}  // namespace ZBUserInterface
