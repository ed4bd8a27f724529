#include "app/client/Application.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "app/client/AutoplayBot.h"
#include "app/client/GameHost.h"
#include "app/client/PlayReport.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/world/World.h"

namespace LifepathApp {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Set by SIGINT, SIGTERM and SIGHUP (the terminal closed); the frame loop then runs the
// quit sequence, so nothing is lost.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): all a signal handler can reach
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

// The message may quote outside values (a scene name, a content error), so it is
// written as a log line would be: one line, no control characters, no passwords.
int Fail(const std::string& message) {
    std::fprintf(stderr, "lifepath: %s\n", Engine::SafeLogText(message).c_str());
    return 2;
}

// A start screen no one can see or touch would wait for ever: without a window and
// without a bot of its own choosing, the game says so and plays one life as the good
// bot, printing its stage and life lines.
Options PlayWhereNoOneSees(const Options& given, const std::string& unseen) {
    if (unseen.empty() || !given.autoplay.empty()) return given;
    Options options = given;
    options.autoplay = "good";
    if (options.lives == 0) options.lives = 1;
    std::fprintf(stderr,
                 "lifepath: %s: playing headless as --autoplay good --lives %d would (--headless keeps the start "
                 "screen; --autoplay S picks the bot)\n",
                 unseen.c_str(), options.lives);
    return options;
}

}  // namespace

int RunGame(const Options& given) {
    Engine::Log::SetConsoleLevel(ParseLevel(given.logLevel));
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    // Under nohup a closed terminal is meant to be ignored: keep it so.
    if (std::signal(SIGHUP, RequestQuit) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);

    std::string error;
    const std::unique_ptr<GameHost> host = GameHost::Start(given, error);
    if (!host) return Fail(error);
    const Options options = PlayWhereNoOneSees(given, host->Unseen());
    Engine::World& world = host->World();
    Engine::Frontend* const backend = host->Frontend();
    const bool windowed = host->Windowed();

    // Windowed frames take the real time they took (at the display's pace); headless
    // ones step 1/60 s, so a run with a seed repeats exactly.
    bool screenshotSaved = false;
    PlayReport report(stdout, &host->Preferences());
    std::unique_ptr<AutoplayBot> bot;
    if (!options.autoplay.empty()) {
        bot = std::make_unique<AutoplayBot>(MakeAutoplayStrategy(options.autoplay, options.seed));
    }
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (g_quitRequested.load()) break;
        if (options.lives > 0 && report.LivesFinished() >= options.lives) break;
        if (backend && backend->PumpEvents(world)) break;
        if (bot) bot->BeforeFrame(world);
        world.Tick(windowed ? backend->FrameSeconds() : kFrameSeconds);
        report.PrintSaved();
        const bool last = options.frames != 0 && frame + 1 == options.frames;
        if (windowed || (backend && last)) {
            backend->Draw(world);
            if (last && options.screenshot) screenshotSaved = backend->SaveScreenshot(*options.screenshot);
            backend->Present();
        }
    }
    world.Quit();
    host->Preferences().WaitForWrites();
    report.PrintSaved();
    if (options.screenshot && !screenshotSaved) {
        return Fail("the screenshot " + options.screenshot->string() + " was not written");
    }
    return 0;
}

}  // namespace LifepathApp
