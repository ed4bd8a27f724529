#pragma once
// The core's own UI: the information pop-up and the root canvas, both taken from the
// editor-set CoreUIInterface.

#include <functional>
#include <string>

#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace ZBUserInterface {
class PopUpInfo;
}

namespace ZBCore {

class CoreUIInterface;

class CoreUI {
public:
    // `delegate` may be null: then there is no canvas and no pop-up.
    void Initialise(CoreUIInterface* delegate);

    // Shows the information pop-up; a non-empty `overrideBodyText` replaces its body.
    // Null (logged) when there is no template or canvas.
    ZBUserInterface::PopUpInfo* ShowInfoPopUp(const std::function<void()>& closedCallback,
                                              const std::string& overrideBodyText = {});
    Engine::GameObject* GetCanvas() const;
    CoreUIInterface* GetDelegate() const { return m_delegate.Get(); }

private:
    Engine::Ref<CoreUIInterface> m_delegate;
};

}  // namespace ZBCore
