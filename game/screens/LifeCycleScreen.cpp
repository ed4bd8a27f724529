#include "game/screens/LifeCycleScreen.h"

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "game/config/ConfigParams.h"
#include "game/flow/GameManager.h"

namespace ZBGameplay {

void LifeCycleScreen::Start() {
    const ConfigParams* config = ConfigParams::Instance();
    if (!config || !config->lifeCycleObjs) {
        Engine::Log::Error("LifeCycleScreen",
                           "ConfigParams.lifeCycleObjs is not set; the life-cycle display is missing");
        return;
    }
    // The display is a scene of its own (models and labels), not part of the canvas.
    Engine::GameObject* display = GetWorld().Instantiate(config->lifeCycleObjs);
    if (!display) return;
    display->GetTransform().SetLocalRotation(Engine::IdentityRotation());
    m_lifeCycleObject = display;
}

void LifeCycleScreen::NextLevel() {
    if (GameManager* manager = GameManager::Instance()) manager->Restart();
    if (m_lifeCycleObject) Destroy(m_lifeCycleObject.Get());
    m_lifeCycleObject.Reset();
}

}  // namespace ZBGameplay
