#pragma once
// The end-of-life screen: the configured life-cycle display (ConfigParams
// lifeCycleObjs) with the five jobs of the life just lived, and the button into the
// next life.
//
// Where the life went is marked in m_afterlifeText: "Heaven" or "Hell", in that
// side's colour.
//
// Content: {"type": "LifeCycleScreen", "m_afterlifeText": {"ref": 5, "component": "Text"}}

#include "core/ui/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace ZBGameplay {

class LifeCycleScreen : public ZBUserInterface::Screen {
public:
    // Instantiates the display at its template's own position, with no rotation.
    void Start() override;

    // Button action: GameManager::Restart, then the display goes.
    void NextLevel();

    Engine::GameObject* LifeCycleObject() const { return m_lifeCycleObject.Get(); }

    static constexpr const char* HEAVEN_TEXT = "Heaven";
    static constexpr const char* HELL_TEXT = "Hell";
    static constexpr const char* HEAVEN_KEY = "LifeCycleScreen.Heaven";
    static constexpr const char* HELL_KEY = "LifeCycleScreen.Hell";
    Engine::Ref<Engine::Text> m_afterlifeText;

private:
    void ShowAfterlife();

    Engine::Ref<Engine::GameObject> m_lifeCycleObject;
};

}  // namespace ZBGameplay
