/*
 * Runs one SDL window, or a hidden offscreen picture, as a world's screen, input source and
 * haptics output, with sound added for a visible window. Open builds a Parts in dependency order
 * and hands it over only when the renderer works, so the other methods need no null checks on it.
 * PumpEvents sorts SDL events to the Parts handlers, which keep finger, focus and size state and
 * feed PointerInput. That state shapes the next Draw, which works in the fitted frame rather than
 * the whole window. Present must follow Draw, because screenshots read the picture before it is
 * shown.
 */
#include "engine/desktop/DesktopBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/audio/AudioOutput.h"
#include "engine/desktop/DesktopHaptics.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/desktop/ScreenShake.h"
#include "engine/desktop/Screenshot.h"
#include "engine/desktop/SdlHandles.h"
#include "engine/desktop/SoundOutput.h"
#include "engine/desktop/SpriteCache.h"
#include "engine/desktop/TextCache.h"
#include "engine/desktop/UIRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace Engine::Desktop {

namespace {

constexpr std::string_view kTag = "Desktop";
// FrameSeconds has nothing to measure from on its first call, so it answers with this.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrameSeconds = 0.1;
// Room left around a window made smaller to fit the screen (title bar, panels).
constexpr int kScreenMargin = 80;
// The bars beside (or above and below) a game frame of another shape than the window.
constexpr SDL_Color kBarColor{20, 20, 28, 255};
// Window shapes this close to the game's fill the window without bars.
constexpr float kAspectTolerance = 0.01f;

}  // namespace

// Safe to destroy half-built: each early return in Open drops it, and the destructor undoes just
// the steps that had succeeded.
struct DesktopBackend::Parts {
    BackendSettings settings;
    bool videoStarted = false;
    bool imageStarted = false;
    WindowHandle window;
    RendererHandle renderer;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UIRenderer> ui;
    // Shared with the haptics output that Attach installs in the world: pulses kick it there and
    // Draw reads it here, whichever owner goes first.
    std::shared_ptr<ScreenShake> shake = std::make_shared<ScreenShake>();
    int width = 0;
    int height = 0;
    FrameRect frame;
    bool vsync = false;
    int refreshRate = 60;
    // Performance counter values; 0 in either one means no frame has been timed yet.
    Uint64 lastFrame = 0;
    Uint64 lastPresent = 0;
    bool screenshotRequested = false;
    // True only while the pause in force was set by losing the focus.
    bool pausedByFocus = false;
    bool mouseDown = false;
    // Which finger slot each touch holds; -1 is free. Slot 0 is shared with the mouse.
    std::array<SDL_FingerID, PointerInput::kMaxFingers> touchInSlot{};
    // This flag alone decides whether a slot is in use. touchInSlot starts as zeros and keeps old
    // ids after a release, so an id there counts only while its flag is set.
    std::array<bool, PointerInput::kMaxFingers> slotTaken{};

    Parts() = default;
    Parts(const Parts&) = delete;  // owns the window, the renderer and the SDL subsystems
    Parts& operator=(const Parts&) = delete;
    // Members would otherwise be destroyed after this body, when SDL is already shut down. The UI
    // goes before the caches it refers to, the caches before their renderer, and the renderer
    // before its window.
    ~Parts() {
        ui.reset();
        scene.reset();
        sprites.reset();
        texts.reset();
        renderer.reset();
        window.reset();
        if (imageStarted) IMG_Quit();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Window pixels (y down) into the frame's pointer pixels (y up).
    Vector2 ToPointer(float x, float y) const {
        // With a 300x600 frame at x 350, y 0, window point (400, 100) becomes (50, 500). Points
        // over the bars are not clamped, so they come out negative or beyond the frame.
        return {x - static_cast<float>(frame.x), static_cast<float>(frame.height) - (y - static_cast<float>(frame.y))};
    }
    // Call after each change of width or height, so the frame, the drawing and the input's screen
    // size stay in step. The input is null while Open runs, as there is no world yet; Attach sends
    // the size later.
    void Resized(PointerInput* input) {
        frame = FitFrame(width, height, settings.frameAspect);
        if (input) input->SetScreenSize({static_cast<float>(frame.width), static_cast<float>(frame.height)});
    }
    // True when bars show, meaning the frame does not cover the whole window.
    bool Framed() const { return frame.x != 0 || frame.y != 0 || frame.width != width || frame.height != height; }

    // Lowest free finger, or -1 when all are held. Slot 0 is skipped while the mouse is down, so a
    // touch cannot take over the mouse's press.
    int FreeSlot() const {
        for (int slot = 0; slot < PointerInput::kMaxFingers; ++slot) {
            if (!slotTaken[static_cast<std::size_t>(slot)] && !(slot == 0 && mouseDown)) return slot;
        }
        return -1;
    }
    void OnWindow(const SDL_WindowEvent& event, World& world, PointerInput& input, PumpResult& result);
    void OnMouse(const SDL_Event& event, PointerInput& input);
    void OnTouch(Uint32 type, const SDL_TouchFingerEvent& event, PointerInput& input);
    void OnKey(const SDL_KeyboardEvent& event, PointerInput& input);

    int SlotOf(SDL_FingerID finger) const {
        for (int slot = 0; slot < PointerInput::kMaxFingers; ++slot) {
            const auto index = static_cast<std::size_t>(slot);
            if (slotTaken[index] && touchInSlot[index] == finger) return slot;
        }
        return -1;
    }
};

std::unique_ptr<DesktopBackend> DesktopBackend::Open(const BackendSettings& settings) {
    auto parts = std::make_unique<Parts>();
    parts->settings = settings;
    if (settings.offscreen) {
        // Override priority beats an SDL_VIDEODRIVER environment variable, which would win over a
        // normal hint.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Plain memory for the picture: no GL library is loaded just to hold it.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    } else {
        // Undoes the override an earlier offscreen Open in this process may have left behind.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Info(kTag, std::string("no window: cannot start SDL video (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Set only after success, so the destructor never quits a subsystem this object did not start.
    parts->videoStarted = true;
    // Only the PNG bit is tested, so missing JPG support still counts as started. Neither result
    // stops the window from opening.
    parts->imageStarted = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;

    // At least 1x1, which also keeps the scale below from dividing by zero.
    int width = std::max(1, settings.width);
    int height = std::max(1, settings.height);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (!settings.offscreen) {
        // A tall portrait window is shrunk to fit the screen, keeping its shape.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > kScreenMargin &&
            height > usable.h - kScreenMargin) {
            // With 1040 usable rows, 960 remain after the margin, so a 1080x1920 window gets scale
            // 0.5 and opens at 540x960.
            const double scale = static_cast<double>(usable.h - kScreenMargin) / height;
            width = std::max(1, static_cast<int>(width * scale));
            height = std::max(1, static_cast<int>(height * scale));
        }
        SDL_DisplayMode mode;
        // A rate of 0 means SDL does not know it; the default of 60 then stays.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) parts->refreshRate = mode.refresh_rate;
    } else {
        // Replaces the resizable flag, so the offscreen picture keeps exactly the size asked for.
        flags = SDL_WINDOW_HIDDEN;
    }
    parts->window.reset(
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!parts->window) {
        Log::Info(kTag, std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    if (!settings.offscreen) {
        parts->renderer.reset(
            SDL_CreateRenderer(parts->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    // Reached directly for offscreen runs, and as the fallback when no accelerated renderer could
    // be created.
    if (!parts->renderer) parts->renderer.reset(SDL_CreateRenderer(parts->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!parts->renderer) {
        Log::Info(kTag, std::string("no window: cannot draw into it (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(parts->renderer.get(), &info) == 0) {
        // Asking for vertical sync does not guarantee it, so the renderer is asked what it got. If
        // it cannot say, the flag stays false and Present paces the frames itself.
        parts->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    // Sizes come from the renderer, not from the request, since the window system may have granted
    // another size.
    SDL_GetRendererOutputSize(parts->renderer.get(), &parts->width, &parts->height);
    parts->Resized(nullptr);
    parts->texts = std::make_unique<TextCache>(*parts->renderer, settings.contentRoot);
    parts->sprites = std::make_unique<SpriteCache>(*parts->renderer, settings.contentRoot);
    parts->scene = std::make_unique<SceneRenderer>(*parts->renderer);
    // Built last because it keeps working with both caches, which must outlive it.
    parts->ui = std::make_unique<UIRenderer>(*parts->renderer, *parts->texts, *parts->sprites);
    return std::unique_ptr<DesktopBackend>(new DesktopBackend(std::move(parts)));
}

DesktopBackend::DesktopBackend(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}

// Defined here because Parts is a complete type only in this file, and unique_ptr needs that to
// delete it.
DesktopBackend::~DesktopBackend() = default;

void DesktopBackend::Attach(World& world) {
    // Open had no world to tell, so input gets the frame's size here; later changes arrive through
    // the resize event.
    InputSystem::Of(world).SetScreenSize(Size());
    if (m_parts->settings.sound && !m_parts->settings.offscreen) {
        AudioOutput::Install(world, SoundOutput::Open(m_parts->settings.contentRoot));
    }
    // Installed offscreen too, so pulses still shake the picture there, but without controller
    // rumble.
    HapticsOutput::Install(world, std::make_unique<DesktopHaptics>(m_parts->shake, !m_parts->settings.offscreen));
}

PumpResult DesktopBackend::PumpEvents(World& world) {
    PumpResult result;
    Parts& parts = *m_parts;
    PointerInput& input = InputSystem::Of(world);
    SDL_Event event;
    // Empties the queue in arrival order, so a press and release within one frame both reach the
    // input.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                result.quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                parts.OnWindow(event.window, world, input, result);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                parts.OnMouse(event, input);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                parts.OnTouch(event.type, event.tfinger, input);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                parts.OnKey(event.key, input);
                break;
            default:
                break;
        }
    }
    return result;
}

void DesktopBackend::Parts::OnWindow(const SDL_WindowEvent& event, World& world, PointerInput& input,
                                     PumpResult& result) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            result.quitRequested = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A world already paused is left alone and not marked, so regaining the focus cannot
            // lift a pause that something else set.
            if (!world.IsApplicationPaused()) {
                world.SetApplicationPaused(true);
                pausedByFocus = true;
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (pausedByFocus) {
                pausedByFocus = false;
                world.SetApplicationPaused(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SDL_GetRendererOutputSize(renderer.get(), &width, &height);
            Resized(&input);
            break;
        default:
            break;
    }
}

void DesktopBackend::Parts::OnMouse(const SDL_Event& event, PointerInput& input) {
    if (event.type == SDL_MOUSEMOTION) {
        // Movement counts only as a drag: without a held button there is no finger to move.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return;
        input.Move(0, ToPointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const Vector2 position = ToPointer(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // The press is dropped whole: mouseDown stays false, so the matching button-up releases
        // nothing and the touch keeps its finger.
        if (slotTaken[0]) return;  // a touch holds finger 0
        mouseDown = true;
        input.Press(0, position);
    } else if (mouseDown) {
        mouseDown = false;
        input.Release(0, position);
    }
}

void DesktopBackend::Parts::OnTouch(Uint32 type, const SDL_TouchFingerEvent& event, PointerInput& input) {
    // SDL reports touches as fractions of the window, so they are scaled by the window's size, not
    // the frame's: 0.5 across a 1000-pixel window is 500.
    const Vector2 position = ToPointer(event.x * static_cast<float>(width), event.y * static_cast<float>(height));
    if (type == SDL_FINGERDOWN) {
        const int slot = FreeSlot();
        if (slot < 0) return;  // more touches than fingers
        slotTaken[static_cast<std::size_t>(slot)] = true;
        touchInSlot[static_cast<std::size_t>(slot)] = event.fingerId;
        input.Press(slot, position);
        return;
    }
    const int slot = SlotOf(event.fingerId);
    // A touch that found no free slot stays ignored until it is lifted, even if a slot frees up
    // meanwhile.
    if (slot < 0) return;
    if (type == SDL_FINGERMOTION) {
        input.Move(slot, position);
    } else {
        slotTaken[static_cast<std::size_t>(slot)] = false;
        input.Release(slot, position);
    }
}

void DesktopBackend::Parts::OnKey(const SDL_KeyboardEvent& event, PointerInput& input) {
    // Holding a key down makes the system send repeats; only the first press is passed on.
    if (event.repeat != 0) return;
    const bool down = event.type == SDL_KEYDOWN;
    std::optional<Key> key;
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Key::Escape;
            break;
        case SDLK_LEFT:
            key = Key::LeftArrow;
            break;
        case SDLK_RIGHT:
            key = Key::RightArrow;
            break;
        case SDLK_F12:
            // Leaves key empty, so F12 never reaches the game's input.
            if (down) screenshotRequested = true;
            break;
        default:
            break;
    }
    if (!key) return;
    if (down) {
        input.PressKey(*key);
    } else {
        input.ReleaseKey(*key);
    }
}

double DesktopBackend::FrameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 last = m_parts->lastFrame;
    // Stored before the cap is applied, so time beyond it is dropped, not carried over: a 2 second
    // stall yields 0.1, and the next call measures from now.
    m_parts->lastFrame = now;
    if (last == 0) return kFirstFrameSeconds;
    const double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    return std::clamp(seconds, 0.0, kLongestFrameSeconds);
}

void DesktopBackend::Draw(World& world) {
    Parts& parts = *m_parts;
    // No clear: the scene's background covers the whole picture (and a shaken one).
    parts.shake->Advance(world.Time().UnscaledDeltaTime());
    const Vector2 offset = parts.shake->Offset(static_cast<float>(parts.frame.width));
    SDL_Renderer* renderer = parts.renderer.get();
    if (parts.Framed()) {
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderClear(renderer);
    }
    // The game draws in its frame's own pixels; nothing it draws spills onto the bars.
    const SDL_Rect frame{parts.frame.x, parts.frame.y, parts.frame.width, parts.frame.height};
    // SDL takes the clip rectangle relative to the viewport, hence the origin of 0, 0. The clip
    // matters because the scene's bands are drawn 40 pixels past the frame's edges.
    const SDL_Rect inFrame{0, 0, parts.frame.width, parts.frame.height};
    SDL_RenderSetViewport(renderer, &frame);
    SDL_RenderSetClipRect(renderer, &inFrame);
    parts.scene->Draw(world, Size(), offset);
    // After the scene, so the UI lies on top; both get the same offset and shake together.
    parts.ui->Draw(world, Size(), offset);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);  // screenshots read the whole window
    parts.texts->EndFrame();
    if (parts.screenshotRequested) {
        // Cleared before saving, so a failed save is not tried again every frame.
        parts.screenshotRequested = false;
        SaveScreenshot(NextScreenshotName(parts.settings.screenshotFolder));
    }
}

bool DesktopBackend::SaveScreenshot(const std::filesystem::path& file) {
    // Qualified because the member of the same name hides the free function.
    return Desktop::SaveScreenshot(*m_parts->renderer, file);
}

void DesktopBackend::Present() {
    Parts& parts = *m_parts;
    SDL_RenderPresent(parts.renderer.get());
    if (parts.vsync || parts.settings.offscreen) return;
    // Without vertical sync, keep to the display's pace instead of spinning.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Ticks per frame. At 10,000,000 ticks a second and 60 Hz this is 166,666; if 66,666 have
    // passed, the remaining 100,000 make a 10 ms delay.
    const Uint64 frame = frequency / static_cast<Uint64>(std::max(1, parts.refreshRate));
    const Uint64 now = SDL_GetPerformanceCounter();
    if (parts.lastPresent != 0 && now - parts.lastPresent < frame) {
        SDL_Delay(static_cast<Uint32>((frame - (now - parts.lastPresent)) * 1000 / frequency));
    }
    // Read again after the delay, so the next frame is measured from the end of the wait.
    parts.lastPresent = SDL_GetPerformanceCounter();
}

Vector2 DesktopBackend::Size() const {
    return {static_cast<float>(m_parts->frame.width), static_cast<float>(m_parts->frame.height)};
}

DesktopBackend::FrameRect DesktopBackend::Frame() const {
    return m_parts->frame;
}

Vector2 DesktopBackend::WindowSize() const {
    return {static_cast<float>(m_parts->width), static_cast<float>(m_parts->height)};
}

DesktopBackend::FrameRect DesktopBackend::FitFrame(int windowWidth, int windowHeight, float aspect) {
    const FrameRect whole{0, 0, windowWidth, windowHeight};
    // Written as a negated comparison so that an aspect that is not a number also gives the whole
    // window. The size checks prevent a division by zero.
    if (!(aspect > 0.0f) || windowWidth <= 0 || windowHeight <= 0) return whole;
    const float windowAspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    // The tolerance is relative: for an aspect of 0.5, window shapes from about 0.495 to 0.505
    // count as equal.
    if (std::fabs(windowAspect - aspect) <= kAspectTolerance * aspect) return whole;
    if (windowAspect > aspect) {  // wider: bars left and right
        // A 1000x600 window with aspect 0.5 gets a 300x600 frame at x 350. When the leftover is
        // odd, the right bar is one pixel wider.
        const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * aspect)));
        return {(windowWidth - width) / 2, 0, width, windowHeight};
    }
    // A 600x1600 window with aspect 0.5 gets a 600x1200 frame at y 200.
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) / aspect)));
    return {0, (windowHeight - height) / 2, windowWidth, height};
}

bool DesktopBackend::Offscreen() const {
    return m_parts->settings.offscreen;
}

std::size_t DesktopBackend::LastTriangleCount() const {
    // Counted after culling and clipping, so it can differ from the meshes' own totals; a frame
    // without a camera gives 0.
    return m_parts->scene->LastTriangleCount();
}

}  // namespace Engine::Desktop
