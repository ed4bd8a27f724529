#pragma once
// Recognises swipes of the primary finger: fast and long enough, and within
// `m_maxAngleDiff` of an axis, at release. Screen directions map to the callbacks as
// the game's lanes expect: a swipe towards screen-left raises `m_onSwipeRight`, one
// towards screen-right raises `m_onSwipeLeft`; up and down raise their own. A swipe
// at the angle limit itself (a perfect diagonal at 45 degrees) raises nothing.
//
// The callbacks are wired in content as named operations:
//   "m_onSwipeRight": [{"target": {"ref": 1, "component": "SwipeControl"}, "method": "SwipeRight"}]

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIAction.h"

namespace ZBGameplay {

enum class SwipeDirection { NONE, UP, DOWN, LEFT, RIGHT };

class SwipeDetector : public Engine::Component {
public:
    // Which callback a release after a press `distance` pixels long, `seconds` after
    // touch-down, raises (NONE when it is no swipe); LEFT and RIGHT name the callbacks.
    SwipeDirection Classify(Engine::Vector2 distance, float seconds) const;

    float MaxAngleDiff() const { return m_maxAngleDiff; }
    float MinDist() const { return m_minDist; }
    float MinSpeed() const { return m_minSpeed; }

    void Update() override;

protected:
    friend void RegisterSteeringTypes();

    // Raises the callbacks of `direction`.
    void RaiseSwipe(SwipeDirection direction) const;

    float m_maxAngleDiff = 45.0f;  // degrees
    float m_minDist = 60.0f;       // pixels
    float m_minSpeed = 1500.0f;    // pixels per second
    std::vector<Engine::UIAction> m_onSwipeUp;
    std::vector<Engine::UIAction> m_onSwipeDown;
    std::vector<Engine::UIAction> m_onSwipeLeft;
    std::vector<Engine::UIAction> m_onSwipeRight;
    Engine::Vector2 m_startPos{0.0f};
    float m_mouseDownTime = 0.0f;  // unscaled seconds
};

}  // namespace ZBGameplay
