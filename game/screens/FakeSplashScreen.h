#pragma once
// The start-up loading cover: fully opaque from creation, showing the localised
// "LoadingScreen.Loading", it removes itself when the first stage has been generated
// (LevelGeneratedEvent).
//
// Content: {"type": "FakeSplashScreen", "m_loadingText": {"ref": 2, "component": "Text"},
//           "m_canvasGroup": {"ref": 1, "component": "CanvasGroup"}}

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace ZBGameplay {

class FakeSplashScreen : public Engine::Component {
public:
    static constexpr const char* LOADING_TEXT_KEY = "LoadingScreen.Loading";

    void Awake() override;
    void Start() override;

    Engine::Ref<Engine::Text> m_loadingText;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;

private:
    void OnLevelGenerated();

    Engine::Subscription m_onLevelGenerated;
};

}  // namespace ZBGameplay
