#pragma once
// The end-of-life screen: the configured life-cycle display (ConfigParams
// lifeCycleObjs) with the five jobs of the life just lived, and the button into the
// next life.
//
// Content: {"type": "LifeCycleScreen"}

#include "core/ui/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace ZBGameplay {

class LifeCycleScreen : public ZBUserInterface::Screen {
public:
    // Instantiates the display at its template's own position, with no rotation.
    void Start() override;

    // Button action: GameManager::Restart, then the display goes.
    void NextLevel();

    Engine::GameObject* LifeCycleObject() const { return m_lifeCycleObject.Get(); }

private:
    Engine::Ref<Engine::GameObject> m_lifeCycleObject;
};

}  // namespace ZBGameplay
