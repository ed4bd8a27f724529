#pragma once

namespace ZBGameplay {

// Movement tuning of the runner. The side speed default is above the straight one, so
// with the defaults the runner speeds up as it turns.
struct PlayerControlSettings {
    float minMovementSpeed = 8.0f;            // path speed facing fully sideways
    float movementSpeed = 5.0f;               // path speed facing straight along the path; also free movement
    float maxDistanceFromSpline = 4.0f;       // largest sideways offset
    float rotationPower = 1.0f;               // weight of sideways motion when turning the model
    float lerpToMovementForwardSpeed = 3.5f;  // turn rate towards the motion while moving
    float lerpToTrackForwardSpeed = 3.5f;     // turn rate towards the path when standing still
};

}  // namespace ZBGameplay
