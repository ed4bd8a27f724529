/*
 * Brings up the social SDK when the component starts and signals an activation then and on each
 * later resume. Start creates the SDK object only if the platform has a data folder, so m_facebook
 * may stay null for the component's whole life. The other methods read a null pointer as "not
 * running".
 */
#include "game/analytics/Analytics.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"
#include "services/sdk/FacebookSdk.h"

namespace ZBGameplay {
namespace {
constexpr std::string_view kTag = "Analytics";
}  // namespace

Analytics::Analytics() = default;
// Defined here, where FacebookSdk is a complete type: the header only forward declares it, and
// unique_ptr cannot delete an incomplete type.
Analytics::~Analytics() = default;

void Analytics::Start() {
    const Engine::Platform* platform = GetWorld().Platform();
    // The crash reporter is our own file-backed one: available whenever the platform has it.
    if (!platform || !platform->crashReporter) {
        Engine::Log::Warning(kTag, "Could not resolve all Firebase dependencies: no crash reporter on this platform");
    }
    // A missing crash reporter is only logged above, but without a platform or a data folder Start
    // ends here: Activated() stays false and resumes do nothing.
    if (!platform || platform->dataFolder.empty()) return;
    m_facebook = std::make_unique<ZBSdk::FacebookSdk>(platform->dataFolder);
    m_facebook->Init();
    if (m_facebook->IsInitialized()) m_facebook->ActivateApp();
}

void Analytics::OnApplicationPause(bool pause) {
    // The call comes with true on pausing and false on resuming; only the latter activates.
    if (!pause && m_facebook && m_facebook->IsInitialized()) m_facebook->ActivateApp();
}

bool Analytics::Activated() const {
    return m_facebook && m_facebook->IsInitialized();
}

void RegisterAnalyticsTypes() {
    Engine::RegisterComponent<Analytics>("Analytics");
}

}  // namespace ZBGameplay
