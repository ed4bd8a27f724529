#pragma once
// Everything a run of the game stands on, set up in order and torn down in reverse:
// the data folder and its lock (a second game on the same folder is refused), the
// preference store, the device facts, the HTTP client, the crash reporter, the window
// or offscreen picture when one is wanted, and the world with the first scene loaded
// and started up. The frame loop (Application) and the benchmarks
// play on it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/client/Options.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Frontend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/Platform.h"

namespace Engine {
class World;
}

namespace LifepathApp {

class GameHost {
public:
    // Null, with `error` saying in one line what failed, when the data folder, the first
    // scene or the start-up cannot be used. The scene's own warnings reach the console.
    // `openFrontend` opens the window or offscreen picture when one is wanted; null
    // loads the desktop module beside the executable for it (only then).
    static std::unique_ptr<GameHost> Start(const Options& options, std::string& error,
                                           Engine::FrontendFactory openFrontend = nullptr);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Engine::World& World() { return *m_world; }
    Engine::PreferenceStore& Preferences() { return *m_preferences; }
    // The window, or the offscreen picture of a headless screenshot; null otherwise.
    Engine::Frontend* Frontend() const { return m_frontend.get(); }
    // A window is open: frames take the real time they took.
    bool Windowed() const;
    // Why no window opened although one was wanted (no --headless): no display, or the
    // window failed; empty when a window is open or --headless was given.
    const std::string& Unseen() const { return m_unseen; }

private:
    GameHost(const Options& options, Engine::DataFolder dataFolder);
    bool LoadFirstScene(const Options& options, std::string& error);

    // Declared first, so it is released after everything that writes into the folder.
    std::optional<Engine::FolderLock> m_folderLock;
    Engine::DataFolder m_dataFolder;
    std::unique_ptr<Engine::PreferenceStore> m_preferences;
    Engine::Device m_device;
    Engine::HttpClient m_http;
    Engine::CrashReporter m_crashReporter;
    Engine::Platform m_platform;
    // Made before the world, so they outlive everything the world holds of them.
    std::unique_ptr<Engine::Frontend> m_frontend;
    std::unique_ptr<Engine::World> m_world;
    std::string m_unseen;
};

}  // namespace LifepathApp
