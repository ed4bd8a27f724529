#pragma once
// The loading gate: a loading screen over the root canvas from start-up until every
// registered loader has unregistered. Closing destroys the screen and raises
// ZBLoadEvents::LoadScreenClosedEvent, once.

#include <vector>

#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace ZBCore {

class GameCoreInterface;

class ZBLoadManager {
public:
    // Makes the loading screen under `zembleCanvas` from the interface's template;
    // without either, asks the core for the advertising-identifier pop-up instead.
    void Initialise(const GameCoreInterface* gameCoreInterface, Engine::GameObject* zembleCanvas);

    // Adds a loader (once).
    void RegisterObject(const Engine::GameObject* obj);
    // Removes a loader; removing the last one closes the loading screen.
    void UnregisterObject(const Engine::GameObject* obj);

    bool IsRegistered(const Engine::GameObject* obj) const;
    // The loading screen while it is up, else null.
    Engine::GameObject* GetLoadScreen() const { return m_loadScreen.Get(); }

private:
    void CloseLoadScreen();

    std::vector<Engine::Ref<Engine::GameObject>> m_objectsRegistered;
    Engine::Ref<Engine::GameObject> m_loadScreen;
    bool m_closed = false;
};

}  // namespace ZBCore
