#pragma once
// Scales the canvas on its object so a layout authored at a reference resolution fits
// the real screen (see CanvasScaling.h for the rule).

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaling.h"

namespace Engine {

class CanvasScaler : public Component {
public:
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
    CanvasScaling Scaling() const { return {m_referenceResolution, m_matchWidthOrHeight}; }

    void Awake() override;

private:
    friend void RegisterUITypes();

    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    float m_matchWidthOrHeight = 0.0f;  // 0: fit the width, 1: fit the height
};

}  // namespace Engine
