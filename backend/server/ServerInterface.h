#pragma once
// The scene component through which the game configures the backend client: it is
// the request queue's delegate, holds the force-upgrade pop-up and the client A/B
// test asset, and lets the game register its own document types. The game uses its
// subclass GameServerInterface.
//
// Content: {"type": "GameServerInterface",
//           "m_prefabForceUpgradePopUp": {"resource": "Prefabs/Popups/ForceUpgradePopup"},
//           "m_clientAB": {"resource": "Configs/ClientABTests"}}

#include <memory>

#include "backend/clientab/ClientABTestScriptable.h"
#include "backend/server/Server.h"
#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"

namespace ZBServer::Server {

class ServerInterface : public Engine::Component, public Server::IDelegate {
public:
    // Editor-set.
    Engine::TemplateRef m_prefabForceUpgradePopUp;
    Engine::TemplateRef m_prefabForceABSystem;  // the forced A/B mode is never used
    std::shared_ptr<ZBServer::ClientAB::ClientABTestScriptable> m_clientAB;

    // Registers nothing: the game's subclass adds its types.
    void RegisterServerObjects() override {}
    Engine::TemplateRef GetForceUpgradePopUp() const override { return m_prefabForceUpgradePopUp; }
    Engine::TemplateRef GetForceABSystemPrefab() const override { return m_prefabForceABSystem; }
    // The client A/B test asset; may be null.
    std::shared_ptr<const ZBServer::ClientAB::ClientABTestScriptable> GetClientAB() const { return m_clientAB; }
};

// The game's delegate: registers the level documents "palvern_level" and "level_order".
class GameServerInterface : public ServerInterface {
public:
    void RegisterServerObjects() override;
};

}  // namespace ZBServer::Server
