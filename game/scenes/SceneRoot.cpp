/*
 * Places a stage scene's root when it wakes and converts its authored points between the root's
 * frame and the world. Awake takes the handler's running position and optional direction, aligns
 * the start point to them, then registers so the handler can advance to this root's end.
 */
#include "game/scenes/SceneRoot.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "game/scenes/SceneHandler.h"

namespace ZBGameplay {

Engine::Vector3 SceneRoot::StartPoint() const {
    return GetTransform().Rotation() * m_startPosition;
}
Engine::Vector3 SceneRoot::EndPoint() const {
    return GetTransform().Rotation() * m_endPosition;
}
Engine::Vector3 SceneRoot::EndPointForward() const {
    return GetTransform().Rotation() * m_endPointForward;
}

Engine::Vector3 SceneRoot::StartPointEditor() const {
    return GetTransform().Position() + StartPoint();
}
Engine::Vector3 SceneRoot::EndPointEditor() const {
    return GetTransform().Position() + EndPoint();
}
Engine::Vector3 SceneRoot::EndPointForwardEditor() const {
    return EndPointForward();
}

void SceneRoot::SetStartPoint(const Engine::Vector3& worldPoint) {
    // Reverses StartPointEditor: the position is subtracted first, then the rotation undone.
    // Swapping the two steps would rotate the root's position as well.
    m_startPosition = glm::inverse(GetTransform().Rotation()) * (worldPoint - GetTransform().Position());
}
void SceneRoot::SetEndPoint(const Engine::Vector3& worldPoint) {
    m_endPosition = glm::inverse(GetTransform().Rotation()) * (worldPoint - GetTransform().Position());
}
void SceneRoot::SetEndPointForward(const Engine::Vector3& worldDirection) {
    // A direction has no origin, so only the rotation is undone.
    m_endPointForward = glm::inverse(GetTransform().Rotation()) * worldDirection;
}

void SceneRoot::Awake() {
    if (!SceneHandler::Exist()) return;
    SceneHandler& handler = *SceneHandler::Instance();
    Engine::Transform& transform = GetTransform();
    // A zero direction (the loader clears it after each scenario) turns the root to
    // face world forward.
    if (handler.IsUsingOrientation()) transform.SetForward(handler.OrientationForNextRoot());
    // Must follow the turn, since StartPoint depends on the rotation. Unrotated, with the next
    // position at z = 100 and a start point at z = -5, the root goes to 105 and its start lands on
    // 100.
    transform.SetPosition(handler.PositionForNextRoot() - StartPoint());
    // Registered last, because the handler computes the next start from this root's final position
    // and rotation.
    handler.RegisterRoot(*this);
}

}  // namespace ZBGameplay
