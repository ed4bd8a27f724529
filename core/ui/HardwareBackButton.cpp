/*
 * Polls Escape on each update and raises SystemBackPressed, which an open pop-up answers in its
 * HandleBackPressed.
 */
#include "core/ui/HardwareBackButton.h"

#include "core/events/CoreEvents.h"
#include "engine/input/InputSystem.h"

namespace ZBUserInterface {

void HardwareBackButton::Update() {
    if (Engine::InputSystem::Of(GetWorld()).KeyWentDown(Engine::Key::Escape)) {
        ZBCore::CoreEvents::SendSystemBackPressedEvent();
    }
}

}  // namespace ZBUserInterface
