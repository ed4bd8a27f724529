#include "app/client/Application.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>

#include "app/client/ContentTypes.h"
#include "engine/log/Log.h"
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

extern "C" void RequestQuit(int) { g_quitRequested.store(true); }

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
    Engine::Platform platform{dataFolder.Path(), preferences.get(), &device};

    RegisterContentTypes();
    Engine::World world(Engine::WorldSettings{options.contentDir, options.seed});
    world.SetPlatform(&platform);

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

    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (g_quitRequested.load()) break;
        world.Tick(kFrameSeconds);
    }
    world.Quit();
    return 0;
}

}  // namespace LifepathApp
