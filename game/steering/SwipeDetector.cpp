#include "game/steering/SwipeDetector.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/world/World.h"

namespace ZBGameplay {
namespace {

// Angles this close to the limit count as on it, so a perfect diagonal never leans to
// one axis through rounding.
constexpr double kAngleTolerance = 1e-3;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// The unsigned angle between a unit direction and an axis, in degrees.
double AngleTo(Engine::Vector2 direction, Engine::Vector2 axis) {
    const double cross = static_cast<double>(direction.x) * axis.y - static_cast<double>(direction.y) * axis.x;
    const double dot = static_cast<double>(direction.x) * axis.x + static_cast<double>(direction.y) * axis.y;
    return std::atan2(std::fabs(cross), dot) * kDegreesPerRadian;
}

}  // namespace

SwipeDirection SwipeDetector::Classify(Engine::Vector2 distance, float seconds) const {
    const float length = glm::length(distance);
    if (!(length > m_minDist)) return SwipeDirection::NONE;
    // |d| / t > minSpeed, without dividing by a zero time.
    if (!(length > m_minSpeed * seconds)) return SwipeDirection::NONE;

    const Engine::Vector2 direction = distance / length;
    const double limit = static_cast<double>(m_maxAngleDiff) - kAngleTolerance;
    const double toLeft = AngleTo(direction, {-1.0f, 0.0f});
    if (toLeft < limit) return SwipeDirection::RIGHT;
    if (180.0 - toLeft < limit) return SwipeDirection::LEFT;
    const double toUp = AngleTo(direction, {0.0f, 1.0f});
    if (toUp < limit) return SwipeDirection::UP;
    if (180.0 - toUp < limit) return SwipeDirection::DOWN;
    return SwipeDirection::NONE;
}

void SwipeDetector::Update() {
    const Engine::PointerInput& input = Engine::InputSystem::Of(GetWorld());
    const float now = GetWorld().Time().UnscaledTime();
    if (input.WentDown(0)) {
        m_startPos = input.Position(0);
        m_mouseDownTime = now;
    }
    if (input.WentUp(0)) {
        const SwipeDirection direction = Classify(input.Position(0) - m_startPos, now - m_mouseDownTime);
        if (direction != SwipeDirection::NONE) RaiseSwipe(direction);
    }
}

void SwipeDetector::RaiseSwipe(SwipeDirection direction) const {
    const std::vector<Engine::UIAction>* actions = nullptr;
    switch (direction) {
        case SwipeDirection::UP:
            actions = &m_onSwipeUp;
            break;
        case SwipeDirection::DOWN:
            actions = &m_onSwipeDown;
            break;
        case SwipeDirection::LEFT:
            actions = &m_onSwipeLeft;
            break;
        case SwipeDirection::RIGHT:
            actions = &m_onSwipeRight;
            break;
        case SwipeDirection::NONE:
            return;
    }
    // A copy: a callback may rewire the detector.
    const std::vector<Engine::UIAction> calls = *actions;
    for (const Engine::UIAction& action : calls) action.Invoke();
}

}  // namespace ZBGameplay
