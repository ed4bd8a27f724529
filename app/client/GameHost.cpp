#include "app/client/GameHost.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/client/ContentRegistration.h"
#include "engine/log/Log.h"
#include "engine/net/HttpPump.h"
#include "engine/platform/DesktopModule.h"
#include "engine/world/World.h"
#include "engine/world/WorldSettings.h"
#include "startup/Bootstrap.h"

namespace LifepathApp {
namespace {

constexpr const char* kPreferencesFile = "preferences.db";
constexpr const char* kLockFile = "lifepath.lock";
// The game is laid out in portrait, 720 x 1280; a window of another shape shows it
// centred at that shape.
constexpr float kGameAspect = 720.0f / 1280.0f;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The window when one can be opened; headless, an offscreen picture only when a
// screenshot is asked for; otherwise none, and the desktop module is not even loaded.
// `unseen` says why, when a window was wanted and none opened. `error` says why the
// module could not be loaded (the run stops: the installation is broken) or an
// offscreen picture could not be had.
std::unique_ptr<Engine::Frontend> OpenFrontend(const Options& options, const std::filesystem::path& dataFolder,
                                               Engine::FrontendFactory open, std::string& unseen, std::string& error) {
    const bool windowWanted = !options.headless && HasDisplay();
    if (!options.headless && !windowWanted) {
        unseen = "no display ($DISPLAY and $WAYLAND_DISPLAY are unset)";
        Engine::Log::Info("GameHost", unseen + ": running headless");
    }
    if (!windowWanted && !options.screenshot) return nullptr;
    if (!open) open = Engine::DesktopModule::Load(error);
    if (!open) return nullptr;
    Engine::FrontendSettings settings;
    settings.screenshotFolder = dataFolder / "screenshots";
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.contentRoot = options.contentDir;
    settings.frameAspect = kGameAspect;
    std::unique_ptr<Engine::Frontend> frontend;
    if (windowWanted) {
        // When this fails it logs the one line saying why; the game then runs headless.
        frontend = open(settings, unseen);
    }
    if (!frontend && options.screenshot) {
        settings.offscreen = true;
        settings.sound = false;
        frontend = open(settings, error);
    }
    return frontend;
}

}  // namespace

namespace {
Engine::Device DetectDevice(const Options& options) {
    Engine::Device detected = Engine::Device::Detect(Engine::DeviceSources{.locale = options.language});
    if (!options.region) return detected;
    Engine::DeviceFacts facts = detected.Facts();
    facts.region = *options.region;
    return Engine::Device(std::move(facts));
}
}  // namespace

GameHost::GameHost(const Options& options, Engine::DataFolder dataFolder)
    : m_dataFolder(std::move(dataFolder)), m_device(DetectDevice(options)), m_crashReporter(m_dataFolder.Path()) {
    if (options.backendCaFile) m_http.SetCaFile(*options.backendCaFile);
    m_platform = Engine::Platform{m_dataFolder.Path(), nullptr, &m_device, &m_http, &m_crashReporter};
    if (options.backendUrl) m_platform.overrides.emplace("backend-url", *options.backendUrl);
    if (options.firehoseUrl) m_platform.overrides.emplace("firehose-url", *options.firehoseUrl);
}

GameHost::~GameHost() = default;

std::unique_ptr<GameHost> GameHost::Start(const Options& options, std::string& error,
                                          Engine::FrontendFactory openFrontend) {
    Engine::DataFolder dataFolder = Engine::DataFolder::Resolve(options.dataDir);
    const std::optional<std::filesystem::path> preferencesFile = dataFolder.File(kPreferencesFile);
    if (!preferencesFile) {
        error = "cannot use the data folder " + dataFolder.Path().string();
        return nullptr;
    }
    // Two games on one folder would each write their own counts over the other's.
    Engine::FolderLockResult locked = Engine::FolderLock::Acquire(dataFolder.Path() / kLockFile);
    if (locked.outcome == Engine::FolderLock::Outcome::HeldByOther) {
        error = "the data folder " + dataFolder.Path().string() + " is in use by another lifepath" +
                (locked.holder > 0 ? " (process " + std::to_string(locked.holder) + ")" : std::string()) +
                "; quit that one first, or give this one its own --data-dir";
        return nullptr;
    }
    if (locked.outcome == Engine::FolderLock::Outcome::Unavailable) {
        Engine::Log::Warning("GameHost", "the data folder is not locked (" + locked.error +
                                             "); a second lifepath on it would not be refused");
    }
    std::unique_ptr<GameHost> host(new GameHost(options, std::move(dataFolder)));
    host->m_folderLock = std::move(locked.lock);
    host->m_preferences =
        options.inMemorySave ? Engine::PreferenceStore::InMemory() : Engine::PreferenceStore::Open(*preferencesFile);
    host->m_platform.preferences = host->m_preferences.get();

    RegisterContentTypes();
    std::string frontendError;
    host->m_frontend = OpenFrontend(options, host->m_dataFolder.Path(), openFrontend, host->m_unseen, frontendError);
    if (!host->m_frontend && (options.screenshot || !frontendError.empty())) {
        error = options.screenshot ? "cannot draw the screenshot " + options.screenshot->string()
                                   : std::string("cannot open the window");
        if (!frontendError.empty()) error += ": " + frontendError;
        return nullptr;
    }
    host->m_world = std::make_unique<Engine::World>(Engine::WorldSettings{options.contentDir, options.seed});
    host->m_world->SetPlatform(&host->m_platform);
    host->m_world->AddSystem(std::make_unique<Engine::HttpPump>());
    if (host->m_frontend) host->m_frontend->Attach(*host->m_world);
    if (!host->LoadFirstScene(options, error)) return nullptr;
    return host;
}

bool GameHost::LoadFirstScene(const Options& options, std::string& error) {
    {
        // Keeps the load's own warnings and errors off the console: one line says what
        // failed. Debug and info lines go out as they come, so none is lost when the
        // process dies during the load.
        Engine::LogCapture loadLog(Engine::LogLevel::Warning);
        if (!m_world->LoadScene(options.scene)) {
            error = "cannot load the first scene \"" + options.scene + "\"";
            for (const Engine::LogLine& line : loadLog.Lines()) {
                if (line.level == Engine::LogLevel::Error) error += ": " + line.message;
            }
            return false;
        }
        for (const Engine::LogLine& line : loadLog.Lines()) {
            if (line.level >= Engine::LogLevel::Warning) {
                std::fprintf(stderr, "[%s] %s: %s\n", std::string(Engine::ToString(line.level)).c_str(),
                             line.tag.c_str(), line.message.c_str());
            }
        }
    }
    const ZBCore::Bootstrap* bootstrap = ZBCore::Bootstrap::Instance();
    if (!bootstrap) {
        error = "the first scene \"" + options.scene + "\" has no Bootstrap object";
        return false;
    }
    if (bootstrap->StartUpFailed()) {
        error = "start-up stopped: " + bootstrap->StartUpError();
        return false;
    }
    return true;
}

bool GameHost::Windowed() const {
    return m_frontend && !m_frontend->Offscreen();
}

}  // namespace LifepathApp
