#pragma once
// The top object of a stage scene. Its start and end points (in its own frame) let
// the scene loader lay the scenes of a scenario end to end: when the root comes
// alive it is moved so its start point lands where the previous root ended, and
// turned to continue the previous root's end direction when the loader says so.
//
// Content: {"type": "SceneRoot", "m_startPosition": [0, 0, 0], "m_endPosition": [0, 0, 60],
//           "m_endPointForward": [0, 0, 1]}

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace ZBGameplay {

class SceneRoot : public Engine::Component {
public:
    // The points turned by the root's world rotation (offsets from its position).
    Engine::Vector3 StartPoint() const;
    Engine::Vector3 EndPoint() const;
    Engine::Vector3 EndPointForward() const;

    // The same in world space, for authoring tools.
    Engine::Vector3 StartPointEditor() const;
    Engine::Vector3 EndPointEditor() const;
    Engine::Vector3 EndPointForwardEditor() const;
    // Authoring: take a world point (or direction) into the root's frame.
    void SetStartPoint(const Engine::Vector3& worldPoint);
    void SetEndPoint(const Engine::Vector3& worldPoint);
    void SetEndPointForward(const Engine::Vector3& worldDirection);

    void Awake() override;

    Engine::Vector3 m_endPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_startPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_endPointForward{0.0f, 0.0f, 1.0f};
};

}  // namespace ZBGameplay
