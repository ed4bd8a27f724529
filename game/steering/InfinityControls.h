#pragma once
// Drag-to-push (not used by the runner): while the primary finger is held, the drag
// direction is its normalised viewport displacement since touch-down, laid on the
// ground plane as (x, 0, y); every physics step with a direction pushes the body with
// direction x m_speed x m_direction x step time and, with m_setLookAt, turns the object
// towards the (possibly inverted) direction.

#include <cstdint>

#include "engine/math/MathTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class InfinityControls : public Engine::Component {
public:
    enum class Direction : std::int32_t {
        NON_INVERT = 1,
        INVERT = -1,
    };

    // The current drag direction on the ground plane; zero while no finger is held.
    Engine::Vector3 GetMoveDirecrtion() const { return m_directionVec; }
    float GetSpeed() const { return m_speed; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    friend void RegisterSteeringTypes();

    float m_speed = 10.0f;
    float m_rotationLerp = 0.5f;
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    Engine::Ref<Engine::Rigidbody> m_body;
    Engine::Vector3 m_initialMousePress{0.0f};  // viewport units
    Engine::Vector3 m_directionVec{0.0f};
};

}  // namespace ZBGameplay
