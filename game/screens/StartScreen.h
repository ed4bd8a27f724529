#pragma once
// The start screen: a touch surface over the loaded stage. A press (not the release)
// on any touch surface starts the run. The morality bar is hidden for the pensioner
// stage, whose job ends the life.
//
// Content: {"type": "StartScreen", "m_moralityBar": {"ref": 3}}

#include "core/ui/Screen.h"
#include "engine/events/Subscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/steering/TouchArea.h"

namespace ZBGameplay {

class StartScreen : public ZBUserInterface::Screen {
public:
    void Awake() override;
    // Hides the bar on the pensioner stage; shows the rating prompt when due.
    void Start() override;

    // Button action: GameManager::StartGame.
    void StartGame();

    Engine::Ref<Engine::GameObject> m_moralityBar;

private:
    void OnTouchInput(PressType press);

    Engine::Subscription m_onTouchInput;
};

}  // namespace ZBGameplay
