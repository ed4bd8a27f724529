#pragma once
// Brings an object from where it stands onto a path: a two-point Bezier bridge path
// runs from the object (leaving along its forward) to a point on the target path
// (arriving along the path's direction), the object's path follower runs the bridge,
// and at its end the follower switches to the target path at that point.
//
// Content: {"type": "SplineFollower", "m_spline": {"ref": 5, "component": "PathSpline"}, "m_smoothness": 5}

#include <functional>

#include "engine/events/Subscription.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathSpline.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class SplineFollower : public Engine::Component {
public:
    using SwitchedCallback = std::function<void()>;
    static constexpr float ADDED_FOLLOWER_SPEED = 5.0f;

    // Joins `m_spline`, else the path the follower is on, at the nearest point.
    void Start() override;
    void OnDestroy() override;

    // At the nearest point (pointTF < 0) or at relative position pointTF.
    void JoinSpline(Engine::Ref<Engine::PathSpline> spline, SwitchedCallback onSwitched);
    void JoinSpline(Engine::Ref<Engine::PathSpline> spline, float pointTF, SwitchedCallback onSwitched);
    // At the nearest point clamped into [minPointTF, maxPointTF].
    void JoinSpline(Engine::Ref<Engine::PathSpline> spline, float minPointTF, float maxPointTF,
                    SwitchedCallback onSwitched);

    bool IsOnBridge() const { return m_isOnBridge; }
    Engine::PathSpline* Bridge() const { return m_bridge.Get(); }
    float TargetPosition() const { return m_targetPosition; }

    // Editor-set.
    Engine::Ref<Engine::PathSpline> m_spline;
    float m_smoothness = 5.0f;
    Engine::Ref<Engine::PathFollower> m_controller;

private:
    void EndBridge();
    void OnBridgeEndReached();

    Engine::Ref<Engine::PathSpline> m_originalSpline;
    Engine::Ref<Engine::PathSpline> m_bridge;
    SwitchedCallback m_onSwitched;
    float m_targetPosition = 0.0f;
    bool m_isOriginallyBackward = false;
    bool m_isOnBridge = false;
    Engine::Subscription m_onBridgeEndReached;  // while on the bridge
};

}  // namespace ZBGameplay
