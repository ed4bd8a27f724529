#include "app/client/Application.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/client/AutoplayBot.h"
#include "app/client/ContentTypes.h"
#include "app/client/StageReport.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpPump.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/Platform.h"
#include "engine/world/World.h"
#include "startup/Bootstrap.h"

namespace LifepathApp {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kPreferencesFile = "preferences.db";

// Set by SIGINT/SIGTERM; the frame loop then runs the quit sequence, so nothing is lost.
std::atomic<bool> g_quitRequested{false};

extern "C" void RequestQuit(int) {
    g_quitRequested.store(true);
}

Engine::LogLevel ParseLevel(const std::string& name) {
    if (name == "debug") return Engine::LogLevel::Debug;
    if (name == "info") return Engine::LogLevel::Info;
    if (name == "error") return Engine::LogLevel::Error;
    return Engine::LogLevel::Warning;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "lifepath: %s\n", message.c_str());
    return 2;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The window when one can be opened; headless, an offscreen picture only when a
// screenshot is asked for; otherwise none.
std::unique_ptr<Engine::Desktop::DesktopBackend> OpenBackend(const Options& options,
                                                             const std::filesystem::path& dataFolder) {
    Engine::Desktop::BackendSettings settings;
    settings.screenshotFolder = dataFolder / "screenshots";
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.contentRoot = options.contentDir;
    std::unique_ptr<Engine::Desktop::DesktopBackend> backend;
    if (!options.headless) {
        if (!HasDisplay()) {
            Engine::Log::Info("lifepath", "no display ($DISPLAY and $WAYLAND_DISPLAY are unset): running headless");
        } else {
            // When this fails it logs the one line saying why; the game then runs headless.
            backend = Engine::Desktop::DesktopBackend::Open(settings);
        }
    }
    if (!backend && options.screenshot) {
        settings.offscreen = true;
        settings.sound = false;
        backend = Engine::Desktop::DesktopBackend::Open(settings);
    }
    return backend;
}

}  // namespace

int RunGame(const Options& options) {
    Engine::Log::SetConsoleLevel(ParseLevel(options.logLevel));
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);

    const Engine::DataFolder dataFolder = Engine::DataFolder::Resolve(options.dataDir);
    const std::optional<std::filesystem::path> preferencesFile = dataFolder.File(kPreferencesFile);
    if (!preferencesFile) return Fail("cannot use the data folder " + dataFolder.Path().string());
    const std::unique_ptr<Engine::PreferenceStore> preferences = Engine::PreferenceStore::Open(*preferencesFile);
    const Engine::Device device = Engine::Device::Detect();
    // The HTTP client and the crash reporter outlive the world and all it holds.
    Engine::HttpClient http;
    if (options.backendCaFile) http.SetCaFile(*options.backendCaFile);
    Engine::CrashReporter crashReporter(dataFolder.Path());
    Engine::Platform platform{dataFolder.Path(), preferences.get(), &device, &http, &crashReporter};
    if (options.backendUrl) platform.overrides.emplace("backend-url", *options.backendUrl);

    RegisterContentTypes();
    // Made before the world, so it outlives everything the world holds of it.
    const std::unique_ptr<Engine::Desktop::DesktopBackend> backend = OpenBackend(options, dataFolder.Path());
    if (options.screenshot && !backend) return Fail("cannot draw the screenshot " + options.screenshot->string());
    const bool windowed = backend && !backend->Offscreen();
    Engine::World world(Engine::WorldSettings{options.contentDir, options.seed});
    world.SetPlatform(&platform);
    world.AddSystem(std::make_unique<Engine::HttpPump>());
    if (backend) backend->Attach(world);

    {
        // Keeps the load's own error lines off the console: one line says what failed.
        Engine::LogCapture loadLog;
        if (!world.LoadScene(options.scene)) {
            std::string reason = "cannot load the first scene \"" + options.scene + "\"";
            for (const Engine::LogLine& line : loadLog.Lines()) {
                if (line.level == Engine::LogLevel::Error) reason += ": " + line.message;
            }
            return Fail(reason);
        }
        for (const Engine::LogLine& line : loadLog.Lines()) {
            if (line.level >= Engine::LogLevel::Warning) {
                std::fprintf(stderr, "[%s] %s: %s\n", std::string(Engine::ToString(line.level)).c_str(),
                             line.tag.c_str(), line.message.c_str());
            }
        }
    }
    const ZBCore::Bootstrap* bootstrap = ZBCore::Bootstrap::Instance();
    if (!bootstrap) return Fail("the first scene \"" + options.scene + "\" has no Bootstrap object");
    if (bootstrap->StartUpFailed()) return Fail("start-up stopped: " + bootstrap->StartUpError());

    // Windowed frames take the real time they took (at the display's pace); headless
    // ones step 1/60 s, so a run with a seed repeats exactly.
    bool screenshotSaved = false;
    const StageReport stageReport;
    std::unique_ptr<AutoplayBot> bot;
    if (!options.autoplay.empty()) bot = std::make_unique<AutoplayBot>(MakeAutoplayStrategy(options.autoplay));
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (g_quitRequested.load()) break;
        if (backend && backend->PumpEvents(world).quitRequested) break;
        if (bot) bot->BeforeFrame(world);
        world.Tick(windowed ? backend->FrameSeconds() : kFrameSeconds);
        const bool last = options.frames != 0 && frame + 1 == options.frames;
        if (windowed || (backend && last)) {
            backend->Draw(world);
            if (last && options.screenshot) screenshotSaved = backend->SaveScreenshot(*options.screenshot);
            backend->Present();
        }
    }
    world.Quit();
    if (options.screenshot && !screenshotSaved) {
        return Fail("the screenshot " + options.screenshot->string() + " was not written");
    }
    return 0;
}

}  // namespace LifepathApp
