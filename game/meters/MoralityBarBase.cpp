/*
 * Moves a bar's cursor to a morality position, either at once or through a coroutine that redraws
 * it every frame. Both ways end in SetIndicatorPosition, which keeps m_currentMoralPos equal to
 * what is shown, so a slide that replaces another starts where the cursor stands.
 * TakeMeterHalfWidth has to run first: until then the half width is 0 and the default CursorX puts
 * every position in the middle.
 */
#include "game/meters/MoralityBarBase.h"

#include "engine/log/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/world/World.h"
#include "toolkit/ease/ZBEase.h"

namespace ZBGameplay {

void MoralityBarBase::UpdateMoralityMeter(float moralPosition, bool lerpToPos) {
    if (!Engine::Approximately(moralPosition, m_prevMoralPos) && IsRoutineRunning(m_lerpMoralityMeter)) {
        StopCoroutine(m_lerpMoralityMeter);
        m_lerpMoralityMeter = {};
    }
    // A hidden bar cannot host a slide: it shows the target once it is back.
    if (lerpToPos && GetGameObject().ActiveInHierarchy()) {
        m_lerpMoralityMeter =
            StartCoroutine(LerpMoralityMeter(m_currentMoralPos, moralPosition, SlideDuration(), ++m_slideSerial));
    } else {
        SetIndicatorPosition(moralPosition);
    }
    m_prevMoralPos = moralPosition;
}

void MoralityBarBase::TakeMeterHalfWidth() {
    if (!m_moralityMeter) {
        Engine::Log::Error(TypeName(), Name() + ": m_moralityMeter is not set; the cursor stays in the middle");
        m_meterHalfWidth = 0.0f;
        return;
    }
    m_meterHalfWidth = m_moralityMeter->Size().x * 0.5f;
}

// The position is stored even without a cursor object. With a half width of 100, -0.5 gives x =
// -50 by default; y is kept.
void MoralityBarBase::SetIndicatorPosition(float moralPosition) {
    m_currentMoralPos = moralPosition;
    if (!m_positionIndicator) return;
    Engine::Vector2 anchored = m_positionIndicator->AnchoredPosition();
    anchored.x = CursorX(moralPosition);
    m_positionIndicator->SetAnchoredPosition(anchored);
    m_indicatorAnchorPos = anchored;
}

// A duration of 0 or less skips the loop and lands on the target directly. Halfway through a slide
// from 0 to 1, t = 0.5 eases to 0.25.
Engine::Routine MoralityBarBase::LerpMoralityMeter(float from, float to, float duration, int serial) {
    float elapsed = 0.0f;
    while (duration > 0.0f && elapsed <= duration) {
        elapsed += GetWorld().Time().DeltaTime();
        const float t = Engine::Clamp01(elapsed / duration);
        const float position = Engine::LerpUnclamped(from, to, ZBEase::EaseInQuad(t));
        SetIndicatorPosition(position);
        OnSlideStep(position);
        co_await Engine::NextFrame{};
    }
    SetIndicatorPosition(to);
    OnSlideStep(to);
    if (serial == m_slideSerial) m_lerpMoralityMeter = {};
}

}  // namespace ZBGameplay
