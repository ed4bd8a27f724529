#pragma once
// The desktop: a window (or an offscreen picture), its renderer and event pump, and
// the outputs a world needs there. One frame of the app's loop is
//
//   backend.PumpEvents(world);        // window, mouse, touch and keys into the world
//   world.Tick(backend.FrameSeconds());
//   backend.Draw(world);              // 3D scene, then UI, into the back buffer
//   backend.Present();
//
// The left mouse button and the first touch are finger 0 (further touches 1, 2 ...),
// at their pixel position with y flipped to bottom-up, fed to the world's
// PointerInput exactly as scripts feed it headless. Escape is the back key, the arrow
// keys left and right. F12 saves a screenshot into the screenshot folder after the
// next frame is drawn. Closing the window asks the app to quit; losing the focus
// pauses the world (World::SetApplicationPaused) and regaining it resumes.
//
// Offscreen (headless screenshots, tests, benchmarks) uses SDL's offscreen video
// driver and its software renderer: no display and no GPU needed, same drawing.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/platform/Frontend.h"

namespace Engine::Desktop {

// One set of settings for the frontend the game asks for and the backend that serves it.
using BackendSettings = Engine::FrontendSettings;

struct PumpResult {
    bool quitRequested = false;
};

class DesktopBackend {
public:
    // Opens SDL, the window and its renderer. Null (with one logged line saying why)
    // when there is no display to open a window on or the renderer fails.
    static std::unique_ptr<DesktopBackend> Open(const BackendSettings& settings);
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Makes the window the world's screen and installs the desktop's sound and
    // haptics outputs in it. Call once, before the first scene loads.
    void Attach(World& world);
    // Handles every waiting window event.
    PumpResult PumpEvents(World& world);
    // Real seconds since the previous call (the first call answers 1/60), capped so a
    // stall (a breakpoint, a dragged window) does not leap the game ahead.
    double FrameSeconds();
    // Draws the world's scene and UI; the picture shows after Present().
    void Draw(World& world);
    // Saves the frame drawn last (before it is presented); false (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& file);
    void Present();

    // The game's picture in pixels: the frame inside the window (see frameAspect).
    Vector2 Size() const;
    // Where that frame sits in the window, in window pixels from the top left.
    struct FrameRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    FrameRect Frame() const;
    // The window's own size in pixels.
    Vector2 WindowSize() const;
    // The frame of `aspect` (width / height) centred in a window; the whole window for
    // an aspect of 0 or one within 1% of the window's.
    static FrameRect FitFrame(int windowWidth, int windowHeight, float aspect);
    bool Offscreen() const;
    // Triangles of the 3D scene in the frame drawn last.
    std::size_t LastTriangleCount() const;

private:
    struct Parts;
    explicit DesktopBackend(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> m_parts;
};

}  // namespace Engine::Desktop
