/*
 * Works out a graphic's rectangle and opacity from its game object on each call, storing neither
 * result.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Rect Graphic::CanvasRect() const {
    return FrameOf(GetGameObject()).CanvasRect();
}

float Graphic::EffectiveAlpha() const {
    return m_color.a * CanvasGroup::GroupAlpha(GetGameObject());
}

}  // namespace Engine
