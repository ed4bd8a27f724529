/*
 * Moves an object onto a path by way of a temporary bridge path. The JoinSpline overloads all end
 * in the one taking a single position, which detaches the follower, works out the join point,
 * builds the bridge and sets the follower running on it. When the follower reports the bridge's
 * end, the bridge is destroyed, the follower is put on the target path and the callback runs. A
 * new join during a bridge replaces the old one, and m_isOnBridge tells which of the two states
 * holds.
 */
#include "game/collectibles/SplineFollower.h"

#include <algorithm>
#include <utility>

#include "engine/paths/PathControlPoint.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace ZBGameplay {

void SplineFollower::Start() {
    if (m_isOnBridge) return;  // joined before it started
    Engine::Ref<Engine::PathSpline> target = m_spline;
    if (!target) {
        if (!m_controller) m_controller = GetComponent<Engine::PathFollower>();
        if (m_controller) target = m_controller->Path();
    }
    if (target) JoinSpline(target, -1.0f, {});
}

void SplineFollower::OnDestroy() {
    // The bridge is an object of its own in the world and would outlive this component.
    if (m_isOnBridge) EndBridge();
}

void SplineFollower::JoinSpline(Engine::Ref<Engine::PathSpline> spline, SwitchedCallback onSwitched) {
    JoinSpline(std::move(spline), -1.0f, std::move(onSwitched));
}

void SplineFollower::JoinSpline(Engine::Ref<Engine::PathSpline> spline, float minPointTF, float maxPointTF,
                                SwitchedCallback onSwitched) {
    if (!spline) return;
    const float nearest = spline->GetNearestRelativePosition(GetTransform().Position());
    // The bounds may come in either order: a nearest point of 0.9 with bounds 0.6 and 0.2 joins at
    // 0.6.
    JoinSpline(spline, std::clamp(nearest, std::min(minPointTF, maxPointTF), std::max(minPointTF, maxPointTF)),
               std::move(onSwitched));
}

void SplineFollower::JoinSpline(Engine::Ref<Engine::PathSpline> spline, float pointTF, SwitchedCallback onSwitched) {
    // Replaces the callback of an unfinished join, which is then never called.
    m_onSwitched = std::move(onSwitched);
    // Must come before the direction is read below: it gives a backward follower its direction
    // back, which the old bridge had turned to forward.
    if (m_isOnBridge) EndBridge();
    if (!spline) return;

    if (!m_controller) m_controller = GetComponent<Engine::PathFollower>();
    if (!m_controller) {
        Engine::PathFollower& added = GetGameObject().AddComponent<Engine::PathFollower>();
        added.SetSpeed(ADDED_FOLLOWER_SPEED);
        m_controller = Engine::Ref<Engine::PathFollower>(&added);
    }
    Engine::PathFollower& follower = *m_controller;
    follower.SetEnabled(false);
    follower.SetPath(nullptr);

    m_originalSpline = spline;
    m_targetPosition = pointTF < 0.0f ? spline->GetNearestRelativePosition(GetTransform().Position())
                                      : std::clamp(pointTF, 0.0f, 1.0f);
    const Engine::Vector3 joinPoint = spline->GetPositionAtRelativePosition(m_targetPosition);
    Engine::Vector3 tangent = spline->GetTangentAtRelativePosition(m_targetPosition);
    m_isOriginallyBackward = follower.Direction() == Engine::PathDirection::Backward;
    // A backward follower will run the target against its tangent, so the bridge has to arrive
    // that way round, while the bridge itself is run forward from its start.
    if (m_isOriginallyBackward) {
        tangent = -tangent;
        follower.SetDirection(Engine::PathDirection::Forward);
    }

    Engine::PathSpline& bridge = Engine::PathSpline::Create(GetWorld(), "- Bridge Spline to [" + spline->Name() + "]");
    Engine::PathControlPoint from;
    from.m_position = GetTransform().Position();
    from.m_autoHandles = false;
    // Handles are offsets from their point, so m_smoothness sets how far the curve holds the
    // object's heading: forward (0, 0, 1) with 5 gives (0, 0, 5).
    from.m_handleOut = GetTransform().Forward() * m_smoothness;
    from.m_handleIn = -from.m_handleOut;
    Engine::PathControlPoint to;
    to.m_position = joinPoint;
    to.m_autoHandles = false;
    to.m_handleIn = -tangent * m_smoothness;
    to.m_handleOut = tangent * m_smoothness;
    bridge.SetControlPoints({from, to});
    m_bridge = Engine::Ref<Engine::PathSpline>(&bridge);

    follower.SetPath(m_bridge, 0.0f);
    m_onBridgeEndReached = follower.OnEndReached().Add(this, &SplineFollower::OnBridgeEndReached);
    follower.SetEnabled(true);
    m_isOnBridge = true;
}

// Shared by arrival, a new join and destruction, so it only removes the bridge and restores the
// direction; putting the follower on the target path is left to OnBridgeEndReached.
void SplineFollower::EndBridge() {
    if (Engine::PathSpline* bridge = m_bridge.Get()) Engine::Object::Destroy(&bridge->GetGameObject());
    m_bridge.Reset();
    m_onBridgeEndReached.Reset();
    if (Engine::PathFollower* follower = m_controller.Get()) {
        if (m_isOriginallyBackward) follower->SetDirection(Engine::PathDirection::Backward);
    }
    m_isOnBridge = false;
}

void SplineFollower::OnBridgeEndReached() {
    if (!m_isOnBridge) return;
    EndBridge();
    if (Engine::PathFollower* follower = m_controller.Get()) {
        // Set after EndBridge, so the follower enters the path with its original direction.
        if (m_originalSpline) follower->SetPath(m_originalSpline, m_targetPosition);
    }
    // Taken out first: the callback may join another path.
    SwitchedCallback onSwitched = std::move(m_onSwitched);
    // A moved-from std::function may still hold a target, so it is emptied explicitly, and before
    // the call so that a callback stored by a new join survives.
    m_onSwitched = nullptr;
    if (onSwitched) onSwitched();
}

}  // namespace ZBGameplay
