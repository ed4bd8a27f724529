#pragma once
// What a run shows and hears: a window (or an offscreen picture) with its event pump,
// drawing and sound. The game drives one frame as
//
//   if (frontend.PumpEvents(world)) quit;
//   world.Tick(frontend.FrameSeconds());
//   frontend.Draw(world);
//   frontend.Present();
//
// The desktop's frontend lives in a module loaded only when a run needs it
// (DesktopModule), so a headless run never maps the window, font, image and sound
// libraries.

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class World;

struct FrontendSettings {
    int width = 720;
    int height = 1280;
    // No window: an offscreen picture (screenshots).
    bool offscreen = false;
    // Plays sound through the sound card (never offscreen).
    bool sound = true;
    std::string title = "lifepath";
    // The shape (width / height) the game is laid out for. A window of another shape
    // shows the game at that shape, centred, with the sides (a wider window) or the top
    // and bottom (a taller one) filled; 0: the game fills any window.
    float frameAspect = 0.0f;
    std::filesystem::path contentRoot = "content";
    // Where F12 screenshots go.
    std::filesystem::path screenshotFolder = ".";
};

class Frontend {
public:
    virtual ~Frontend() = default;

    // Makes the window the world's screen and installs its outputs. Once, before the
    // first scene loads.
    virtual void Attach(World& world) = 0;
    // Handles every waiting window event; true when the player asked to quit.
    virtual bool PumpEvents(World& world) = 0;
    // Real seconds since the previous call, capped.
    virtual double FrameSeconds() = 0;
    virtual void Draw(World& world) = 0;
    // Saves the frame drawn last; false (logged) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    virtual void Present() = 0;
    virtual bool Offscreen() const = 0;
};

// Null when nothing could be opened, with `error` saying why in one line.
using FrontendFactory = std::unique_ptr<Frontend> (*)(const FrontendSettings& settings, std::string& error);

}  // namespace Engine
