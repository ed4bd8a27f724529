/*
 * Puts up the loading screen and takes it down when the last registered loader leaves. Loaders are
 * held as Refs, so the list does not rely on them staying alive. Closing happens once and raises
 * the closed event, whether or not a screen was ever created.
 */
#include "core/shell/ZBLoadManager.h"

#include <algorithm>

#include "core/interfaces/GameCoreInterface.h"
#include "core/registry/Zezarude.h"
#include "core/shell/ZBLoadEvents.h"
#include "core/shell/ZBLoadScreen.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"

namespace ZBCore {

void ZBLoadManager::Initialise(const GameCoreInterface* gameCoreInterface, Engine::GameObject* zembleCanvas) {
    if (!gameCoreInterface || !gameCoreInterface->m_loadingScreenPrefab || !zembleCanvas) {
        // With no screen to wait for, the IDFA pop-up is requested straight away.
        if (CoreAccess* core = Zezarude::Core()) core->TryShowIDFAPopUp({});
        return;
    }
    Engine::GameObject* screen =
        zembleCanvas->GetWorld().Instantiate(gameCoreInterface->m_loadingScreenPrefab, &zembleCanvas->GetTransform());
    if (!screen) return;
    screen->GetTransform().SetAsLastSibling();
    // A template without the component still becomes a working loading screen.
    if (!screen->GetComponent<ZBLoadScreen>()) screen->AddComponent<ZBLoadScreen>();
    // It lives under the root canvas, which start-up keeps for the whole run.
    m_loadScreen = screen;
}

bool ZBLoadManager::IsRegistered(const Engine::GameObject* obj) const {
    return std::any_of(m_objectsRegistered.begin(), m_objectsRegistered.end(),
                       [&](const Engine::Ref<Engine::GameObject>& registered) { return registered.Get() == obj; });
}

void ZBLoadManager::RegisterObject(const Engine::GameObject* obj) {
    // Registering an object twice keeps one entry, so a single unregister releases it.
    if (!obj || IsRegistered(obj)) return;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): only compared with and watched, never written through
    m_objectsRegistered.emplace_back(const_cast<Engine::GameObject*>(obj));
}

void ZBLoadManager::UnregisterObject(const Engine::GameObject* obj) {
    // An unknown object returns before the empty check, so a stray call cannot close the screen
    // before any loader has registered.
    if (!obj || !IsRegistered(obj)) return;
    // Loaders destroyed without unregistering can no longer finish: they go too.
    std::erase_if(m_objectsRegistered, [&](const Engine::Ref<Engine::GameObject>& registered) {
        return !registered || registered.Get() == obj;
    });
    if (m_objectsRegistered.empty()) CloseLoadScreen();
}

void ZBLoadManager::CloseLoadScreen() {
    if (m_closed) return;
    // Set before the event, so a listener that unregisters a loader cannot close again; loaders
    // registered later do not bring the screen back.
    m_closed = true;
    if (Engine::GameObject* screen = m_loadScreen.Get()) Engine::Object::Destroy(screen);
    m_loadScreen.Reset();
    ZBLoadEvents::SendLoadScreenClosedEvent();
}

}  // namespace ZBCore
