/*
 * Passes finger queries on to the core, which is fetched anew for each call; the null test comes
 * first in each &&, so a missing core reads as no input.
 */
#include "game/steering/ZBInput.h"

#include "core/registry/Zezarude.h"

namespace ZBGameplay {

bool ZBInput::GetMouseButtonDown(int fingerIndex) {
    const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    return core && core->GetMouseButtonDown(fingerIndex);
}

bool ZBInput::GetMouseButton(int fingerIndex) {
    const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    return core && core->GetMouseButton(fingerIndex);
}

bool ZBInput::GetMouseButtonUp(int fingerIndex) {
    const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core();
    return core && core->GetMouseButtonUp(fingerIndex);
}

}  // namespace ZBGameplay
