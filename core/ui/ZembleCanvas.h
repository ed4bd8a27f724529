#pragma once
// On the root canvas: shows the background sprite and fits a full-canvas panel (the
// one that holds the game's UI, m_rect) inside the screen's safe area, top and bottom
// as chosen. The root canvas itself always spans the whole screen, so the fitted
// rectangle is a child panel. The fit is redone whenever the screen or its safe area
// changes.

#include <optional>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"

namespace Engine {
class Canvas;
class Image;
class RectTransform;
}  // namespace Engine

namespace ZBUserInterface {

class ZembleCanvas : public Engine::Component {
public:
    // Applies the safe-area insets to m_rect now.
    void FitToSafeArea();

    void Start() override;
    void LateUpdate() override;

    Engine::Ref<Engine::Canvas> m_canvas;  // taken from the object above when not set
    Engine::Ref<Engine::Image> m_backgroundImage;
    std::string m_bgSprite;  // resource path; empty: no background
    bool m_useTopSafeArea = true;
    bool m_useBottomSafeArea = true;
    // Desktop preview of a phone with a notch and a home bar.
    bool m_simulateIphoneX = false;
    Engine::Ref<Engine::RectTransform> m_rect;

private:
    Engine::Rect SafeAreaNow() const;

    std::optional<Engine::Rect> m_fittedSafeArea;
    Engine::Vector2 m_fittedScreen{0.0f};
};

}  // namespace ZBUserInterface
