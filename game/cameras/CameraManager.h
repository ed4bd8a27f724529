#pragma once
// Owns the game's three virtual cameras (start, player, level complete) and switches
// the view by priority: the camera brain shows the highest one, so a switch raises one
// camera to its maximum and lowers the other two to their minimum. Switches to the
// start view on LevelGeneratedEvent and to the player view on GameStarted while
// enabled; the level-complete view is entered by LevelCompleteCamera.
//
// Content:
//   {"type": "CameraManager",
//    "m_cameraStart": {"m_virtualCamera": {"ref": 3, "component": "VirtualCamera"}, "m_maxPriority": 10,
//    "m_minPriority": 0}, "m_cameraPlayer": {...}, "m_cameraLvlComplete": {...}}

#include <cstdint>

#include "core/singleton/MonoSingleton.h"
#include "engine/events/Subscription.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Transform;
class VirtualCamera;
}  // namespace Engine

namespace ZBGameplay {

class PlayerController;

class CameraManager : public ZBCore::MonoSingleton<CameraManager> {
public:
    // One managed camera and the two priorities it switches between. Without a virtual
    // camera every operation does nothing.
    struct VirtualCamera {
        Engine::VirtualCamera* camera() const { return m_virtualCamera.Get(); }

        void SwapToMaxPriority();
        void SwapToMinPriority();
        void SetPosition(const Engine::Vector3& pos);
        void SetFollow(Engine::Transform* transform);

        Engine::Ref<Engine::VirtualCamera> m_virtualCamera;
        std::int32_t m_maxPriority = 10;
        std::int32_t m_minPriority = 0;
    };

    void Init() override;
    // Editor reset action: back to the start view.
    void Reset() { ChangeToCameraStart(); }

    void ChangeToCameraStart();
    void ChangeToCameraPlayer();
    // The level-complete camera starts from where the player camera is now.
    void ChangeToCameraLvlComplete();

    // The player camera follows `transform` (the runner just spawned).
    void SetFollowCameraPlayer(Engine::Transform& transform);
    // The start camera looks at and follows the runner.
    void SetStartCameraSettings(PlayerController& player);

    Engine::VirtualCamera* playerCamera() const { return m_cameraPlayer.camera(); }
    // The level-complete camera keeps `target` in view (the character of an ending, as
    // it rises or falls); nothing without that camera.
    void SetLookAtCameraLvlComplete(Engine::Transform* target);

    void OnEnable() override;
    void OnDisable() override;

    VirtualCamera m_cameraStart;
    VirtualCamera m_cameraPlayer;
    VirtualCamera m_cameraLvlComplete;

private:
    void GameplayEventsOnLevelGeneratedEvent();
    void GameplayEventsOnGameStarted();

    // While enabled.
    Engine::Subscription m_onLevelGenerated;
    Engine::Subscription m_onGameStarted;
};

}  // namespace ZBGameplay
