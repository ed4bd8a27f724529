#pragma once
// The game's authored screen templates, copied into a test's content folder, and the
// types they use registered.

#include <filesystem>

#include "core/ui/CoreUIRegistration.h"
#include "engine/animation/AnimationRegistration.h"
#include "engine/cameras/CameraRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UIRegistration.h"
#include "game/config/ConfigRegistration.h"
#include "game/jobs/JobRegistration.h"
#include "game/meters/MeterRegistration.h"
#include "game/screens/ScreenRegistration.h"
#include "game/steering/SteeringRegistration.h"
#include "tests/support/TempDir.h"

namespace ScreenTestSupport {

inline void RegisterScreenContentTypes() {
    Engine::RegisterUITypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterCameraTypes();  // the life-cycle display films itself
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
