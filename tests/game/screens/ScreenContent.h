#pragma once
// The game's authored screen templates, copied into a test's content folder, and the
// types they use registered.

#include <filesystem>

#include "core/ui/CoreUITypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "game/config/ConfigTypes.h"
#include "game/jobs/JobTypes.h"
#include "game/meters/MeterTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/steering/SteeringTypes.h"
#include "tests/support/TempDir.h"

namespace ScreenTestSupport {

inline void RegisterScreenContentTypes() {
    Engine::RegisterUITypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterRenderTypes();
    ZBUserInterface::RegisterCoreUITypes();
    ZBGameplay::RegisterConfigTypes();
    ZBGameplay::RegisterJobTypes();
    ZBGameplay::RegisterSteeringTypes();
    ZBGameplay::RegisterMeterTypes();
    ZBGameplay::RegisterScreenTypes();
}

// Copies content/resources/Prefabs/Screens of the source tree below `contentRoot`.
inline void CopyScreenTemplates(const std::filesystem::path& contentRoot) {
    const std::filesystem::path relative = std::filesystem::path("resources") / "Prefabs" / "Screens";
    const std::filesystem::path target = contentRoot / relative;
    std::filesystem::create_directories(target);
    std::filesystem::copy(TestSupport::SourceDir() / "content" / relative, target,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace ScreenTestSupport
