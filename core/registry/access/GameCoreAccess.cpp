/*
 * Passes objects to the load manager's gate; without a manager, registering and unregistering do
 * nothing.
 */
#include "core/registry/access/GameCoreAccess.h"

#include "core/shell/ZBLoadManager.h"

namespace ZBCore {

void GameCoreAccess::RegisterObject(const Engine::GameObject* obj) {
    if (m_loadManager) m_loadManager->RegisterObject(obj);
}

// Pair this with RegisterObject, using the same pointer, once loading ends.
void GameCoreAccess::UnregisterObject(const Engine::GameObject* obj) {
    if (m_loadManager) m_loadManager->UnregisterObject(obj);
}

}  // namespace ZBCore
