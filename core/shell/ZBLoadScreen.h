#pragma once
// The loading screen's text: the localised "LoadingScreen.Loading" (the template's
// own text stays when there is no translation). The screen keeps itself the last
// child of its canvas, so screens shown while it is up are drawn below it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}

namespace ZBCore {

class ZBLoadScreen : public Engine::Component {
public:
    static constexpr const char* LOADING_KEY = "LoadingScreen.Loading";

    void Awake() override;
    void LateUpdate() override;

    // The first text on the screen or below it when not set.
    Engine::Ref<Engine::Text> m_loadingText;
};

}  // namespace ZBCore
