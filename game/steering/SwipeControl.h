#pragma once
// Lane steering: a recognised swipe slides the steered target's offset to a fixed lane
// value over `m_swipeTime` seconds (scaled time) with `m_swipeEase`, reporting each step
// as ControlChanged((value, 0)). A swipe during a slide is queued (a later one replaces
// it) and slides once the running one ends.

#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/steering/IOffsetControllable.h"
#include "game/steering/SwipeDetector.h"
#include "toolkit/ease/ZBEase.h"

namespace ZBGameplay {

class SwipeControl : public SwipeDetector {
public:
    void RegisterControllable(IOffsetControllable* controllable);
    void DeregisterControllble();
    // Slide to m_leftRightOffset.x.
    void SwipeRight();
    // Slide to m_leftRightOffset.y.
    void SwipeLeft();

    float Offset() const { return m_offset; }
    bool IsSwipping() const { return m_isSwipping; }
    float NextOffset() const { return m_nextOffset; }
    Engine::Vector2 LeftRightOffset() const { return m_leftRightOffset; }
    void SetLeftRightOffset(Engine::Vector2 offsets) { m_leftRightOffset = offsets; }
    float SwipeTime() const { return m_swipeTime; }
    void SetSwipeTime(float seconds) { m_swipeTime = seconds; }
    ZBEase::Type SwipeEase() const { return m_swipeEase; }
    void SetSwipeEase(ZBEase::Type ease) { m_swipeEase = ease; }
    IOffsetControllable* Controllable() const { return m_controllable.Get(); }

private:
    friend void RegisterSteeringTypes();

    void SlideTo(float target);
    void OnSlideStep(float value);
    void OnSlideEnd();

    Engine::Vector2 m_leftRightOffset{-4.0f, 4.0f};  // x: SwipeRight's lane, y: SwipeLeft's
    float m_swipeTime = 1.0f;
    ZBEase::Type m_swipeEase = ZBEase::Type::LINEAR;
    Engine::Ref<IOffsetControllable> m_controllable;
    float m_offset = 0.0f;
    bool m_isSwipping = false;
    float m_nextOffset = 0.0f;  // 0: nothing queued
};

}  // namespace ZBGameplay
