// Content file bytes -> JSON -> the scene builder (objects, children, components and
// their fields, references, template instances and their overrides) -> two frames,
// as a scene loads and starts. Every engine component type is registered; templates
// come from the repository's content folder.

#include <cstddef>
#include <cstdint>

#include "engine/animation/AnimationRegistration.h"
#include "engine/cameras/CameraRegistration.h"
#include "engine/paths/PathRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/timeline/TimelineRegistration.h"
#include "engine/ui/UIRegistration.h"
#include "engine/world/World.h"
#include "engine/world/WorldSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        FuzzSupport::SilenceLog();
        Engine::RegisterPathTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterUITypes();
        Engine::RegisterAnimationTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterCameraTypes();
        Engine::RegisterTimelineTypes();
        return true;
    }();
    (void)ready;
    Engine::WorldSettings settings;
    settings.contentRoot = LIFEPATH_SOURCE_DIR "/content";
    Engine::World world(settings);
    world.LoadSceneFromText("Fuzz", FuzzSupport::AsText(data, size), Engine::LoadSceneMode::Single);
    world.Tick(1.0 / 60.0);
    world.Tick(1.0 / 60.0);
    return 0;
}
