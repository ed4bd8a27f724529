#pragma once
// The game-core group: the loading gate and the core's own level counter.

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

// The core's level counter is not created in this game, so every answer is a default.
class ProgressManagerAccess {
public:
    explicit ProgressManagerAccess(ProgressManager* progressManager) : m_progressManager(progressManager) {}

    int GetCurrentLevel() const { return 0; }
    int GetCurrentStage() const { return 0; }
    void StartStage() {}
    bool CompleteStage(int /*levelSize*/ = 1, int /*score*/ = -1) { return false; }
    void FailStage(int /*score*/ = -1) {}
    void OverrideLevel(int /*level*/) {}
    void OverrideStage(int /*stage*/) {}

private:
    [[maybe_unused]] ProgressManager* m_progressManager;  // not created in this game (see above)
};

class GameCoreAccess {
public:
    GameCoreAccess(ZBLoadManager* loadManager, ProgressManager* progressManager)
        : m_loadManager(loadManager), m_progressManagerAccess(progressManager) {}

    // The loading gate: the loading screen stays up while a registered object loads.
    void RegisterObject(const Engine::GameObject* obj);
    void UnregisterObject(const Engine::GameObject* obj);
    ZBLoadManager* GetLoadManager() const { return m_loadManager; }

    ProgressManagerAccess& ProgressManager() { return m_progressManagerAccess; }

private:
    ZBLoadManager* m_loadManager;
    ProgressManagerAccess m_progressManagerAccess;
};

}  // namespace ZBCore
