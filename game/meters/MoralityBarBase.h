#pragma once
// What the in-game and the level-complete morality bars share: a cursor over a bar
// that travels from -1 (left, evil) to +1 (right, good), placed at once or slid there.
//
// UpdateMoralityMeter(target, lerpToPos):
//   1. a target not approximately the previous one stops the slide in progress
//   2. lerpToPos starts a slide from the shown position, else the cursor jumps
//   3. the target is remembered
// A slide eases in (quadratic) over SlideDuration() of scaled frame time and ends
// exactly at its target. A repeated identical target starts a second slide beside
// the first; both end at that target.

#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ZBGameplay {

class MoralityBarBase : public Engine::Component {
public:
    void UpdateMoralityMeter(float moralPosition, bool lerpToPos);

    float CurrentMoralPos() const { return m_currentMoralPos; }
    float PrevMoralPos() const { return m_prevMoralPos; }
    bool IsSliding() const { return IsRoutineRunning(m_lerpMoralityMeter); }

    // The cursor.
    Engine::Ref<Engine::RectTransform> m_positionIndicator;
    // The bar; its width sets the cursor's travel.
    Engine::Ref<Engine::RectTransform> m_moralityMeter;
    // The middle mark.
    Engine::Ref<Engine::Image> m_neutralMoralityPip;

protected:
    // Takes half the bar's width (0, logged, without a bar).
    void TakeMeterHalfWidth();
    // Places the cursor at `moralPosition` and remembers it as the shown one.
    void SetIndicatorPosition(float moralPosition);

    // The cursor's anchored x for a position.
    virtual float CursorX(float moralPosition) const { return m_meterHalfWidth * moralPosition; }
    virtual float SlideDuration() const = 0;
    // Each position a slide draws.
    virtual void OnSlideStep(float moralPosition) { (void)moralPosition; }

    float m_prevMoralPos = 0.0f;
    float m_currentMoralPos = 0.0f;
    float m_meterHalfWidth = 0.0f;
    Engine::Vector2 m_indicatorAnchorPos{0.0f, 0.0f};
    Engine::RoutineHandle m_lerpMoralityMeter;

private:
    Engine::Routine LerpMoralityMeter(float from, float to, float duration, int serial);

    int m_slideSerial = 0;  // the newest slide, so an older one ending keeps its handle
};

}  // namespace ZBGameplay
