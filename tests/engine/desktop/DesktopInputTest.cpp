// Window events reaching the world: the mouse and touches as fingers (pixels, y up),
// keys, focus as application pause, closing as a quit request.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/desktop/DesktopBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"
#include "tests/support/WorldFixture.h"

namespace {

// Feeds hand-made SDL events to an offscreen backend and checks what the world's input reports.
// The fixture's path is always the same: push events onto SDL's queue, pump them into the world,
// step one frame, then read the input back. SDL counts y from the top and the input from the
// bottom, so in the fixture's 400 by 800 window SDL's y of 200 is expected as 600. A small
// component records pause callbacks. The last two tests open their own backend or call the frame
// fitting directly, because they need other window shapes.
class PauseProbe : public Engine::Component {
public:
    // Kept in call order, so a repeated callback shows up as an extra entry.
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class DesktopInputTest : public ::testing::Test {
protected:
    DesktopInputTest() {
        // Must come before Open, because SDL chooses its video driver when the video subsystem
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Desktop::BackendSettings settings;
        settings.offscreen = true;
        settings.sound = false;
        settings.width = 400;
        settings.height = 800;
        m_backend = Engine::Desktop::DesktopBackend::Open(settings);
    }

    void SetUp() override {
        // The check sits here and not in the constructor because a fatal assertion needs a
        // function it can return from; failing here also keeps the test body from running.
        ASSERT_NE(m_backend, nullptr);
        m_backend->Attach(m_world.GetWorld());
        // Drops what is already queued, so the first Frame of a test delivers only that test's own
        // events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Pushes the events, pumps them into the world and runs one frame.
    Engine::Desktop::PumpResult Frame(std::vector<SDL_Event> events) {
        // SDL copies each event into its queue, so the vector may die with this call; the order
        // given is the order pumped.
        for (SDL_Event& event : events) SDL_PushEvent(&event);
        // Pumping comes before the step, so the down and up edges a test reads after this call
        // belong to this one frame.
        const Engine::Desktop::PumpResult result = m_backend->PumpEvents(m_world.GetWorld());
        m_world.Step();
        return result;
    }
    const Engine::PointerInput& Input() { return Engine::InputSystem::Of(m_world.GetWorld()); }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union: motion and button events keep their position in different members,
        // so the type decides which is filled. For a motion the button argument is ignored and the
        // left button is reported as held.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }
    // SDL gives touch positions as fractions of the window from its top left corner, not as
    // pixels.
    static SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // Declared before m_world so that it is destroyed after it: the world is attached to this
    // backend.
    std::unique_ptr<Engine::Desktop::DesktopBackend> m_backend;
    TestSupport::TestWorld m_world;
};

TEST_F(DesktopInputTest, LeftMouseIsFingerZeroInPixelsWithYUp) {
    EXPECT_EQ(Input().ScreenSize(), Engine::Vector2(400.0f, 800.0f));

    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(Input().WentDown(0));
    EXPECT_EQ(Input().Position(0), Engine::Vector2(100.0f, 600.0f));

    Frame({Mouse(SDL_MOUSEMOTION, 150, 50)});
    EXPECT_TRUE(Input().IsHeld(0));
    EXPECT_EQ(Input().Position(0), Engine::Vector2(150.0f, 750.0f));

    Frame({Mouse(SDL_MOUSEBUTTONUP, 160, 40)});
    EXPECT_TRUE(Input().WentUp(0));
    // No motion event led to this point, so the release must carry its own position: 800 - 40 =
    // 760.
    EXPECT_EQ(Input().Position(0), Engine::Vector2(160.0f, 760.0f));

    // Other buttons are not fingers.
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)});
    EXPECT_FALSE(Input().IsHeld(0));
}

TEST_F(DesktopInputTest, TouchesAreFingersFromZeroAtTheirPixel) {
    // The ids 77 and 78 are arbitrary, to show that fingers are numbered by arrival and not by
    // SDL's id. The first lands at 0.25 * 400 = 100 and 800 - 0.25 * 800 = 600.
    Frame({Touch(SDL_FINGERDOWN, 77, 0.25f, 0.25f), Touch(SDL_FINGERDOWN, 78, 0.5f, 0.5f)});
    EXPECT_TRUE(Input().WentDown(0));
    EXPECT_TRUE(Input().WentDown(1));
    EXPECT_EQ(Input().Position(0), Engine::Vector2(100.0f, 600.0f));
    EXPECT_EQ(Input().Position(1), Engine::Vector2(200.0f, 400.0f));

    // Both events share a frame: finger 1 moves to 0.75 * 400 = 300 while finger 0 lifts, and
    // neither disturbs the other.
    Frame({Touch(SDL_FINGERMOTION, 78, 0.75f, 0.5f), Touch(SDL_FINGERUP, 77, 0.25f, 0.5f)});
    EXPECT_TRUE(Input().WentUp(0));
    EXPECT_EQ(Input().Position(1), Engine::Vector2(300.0f, 400.0f));

    // The freed slot 0 goes to the next touch; finger 1 stays with its touch.
    Frame({Touch(SDL_FINGERDOWN, 79, 0.1f, 0.1f)});
    EXPECT_TRUE(Input().WentDown(0));
    EXPECT_TRUE(Input().IsHeld(1));
}

TEST_F(DesktopInputTest, KeysMapToTheGamesKeys) {
    const struct {
        SDL_Keycode sdl;
        Engine::Key key;
    } cases[] = {{SDLK_ESCAPE, Engine::Key::Escape},
                 {SDLK_AC_BACK, Engine::Key::Escape},
                 {SDLK_LEFT, Engine::Key::LeftArrow},
                 {SDLK_RIGHT, Engine::Key::RightArrow}};
    // Press and release take a frame each so that each edge is seen alone. The release also
    // matters for the next entry, since two SDL keys lead to the same Escape.
    for (const auto& entry : cases) {
        Frame({KeyEvent(SDL_KEYDOWN, entry.sdl)});
        EXPECT_TRUE(Input().KeyWentDown(entry.key)) << SDL_GetKeyName(entry.sdl);
        Frame({KeyEvent(SDL_KEYUP, entry.sdl)});
        EXPECT_TRUE(Input().KeyWentUp(entry.key)) << SDL_GetKeyName(entry.sdl);
    }
}

TEST_F(DesktopInputTest, FocusPausesAndResumesAndClosingAsksToQuit) {
    PauseProbe& probe = m_world.Create("Probe").AddComponent<PauseProbe>();
    EXPECT_FALSE(Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)}).quitRequested);
    EXPECT_TRUE(m_world.GetWorld().IsApplicationPaused());
    Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});  // still paused: no second call
    Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(m_world.GetWorld().IsApplicationPaused());
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));

    // Closing the window and SDL's own quit event are separate routes to the same request, so both
    // are tried.
    EXPECT_TRUE(Frame({Window(SDL_WINDOWEVENT_CLOSE)}).quitRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Frame({quit}).quitRequested);
}

// A landscape window around a portrait game: the pointer is counted in the game's
// frame (pillarboxed, centred), so a press lands where the game drew what was pressed.
TEST(DesktopFrameTest, APortraitGameInALandscapeWindowTakesPointersInItsFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Desktop::BackendSettings settings;
    settings.offscreen = true;
    settings.sound = false;
    settings.width = 800;
    settings.height = 400;
    // Width over height: 400 high gives a frame 200 wide, centred at (800 - 200) / 2 = 300.
    settings.frameAspect = 0.5f;
    std::unique_ptr<Engine::Desktop::DesktopBackend> backend = Engine::Desktop::DesktopBackend::Open(settings);
    ASSERT_NE(backend, nullptr);
    TestSupport::TestWorld world;
    backend->Attach(world.GetWorld());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const Engine::Desktop::DesktopBackend::FrameRect frame = backend->Frame();
    EXPECT_EQ(frame.x, 300);
    EXPECT_EQ(frame.y, 0);
    EXPECT_EQ(frame.width, 200);
    EXPECT_EQ(frame.height, 400);
    const Engine::PointerInput& input = Engine::InputSystem::Of(world.GetWorld());
    EXPECT_EQ(input.ScreenSize(), Engine::Vector2(200.0f, 400.0f));

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // Window column 350 is 350 - 300 = 50 inside the frame, and row 100 from the top is 400 - 100
    // = 300 from the bottom.
    press.button.x = 350;
    press.button.y = 100;
    SDL_PushEvent(&press);
    backend->PumpEvents(world.GetWorld());
    world.Step();
    EXPECT_TRUE(input.WentDown(0));
    EXPECT_EQ(input.Position(0), Engine::Vector2(50.0f, 300.0f));
}

TEST(DesktopFrameTest, TheFrameFitsTheGamesShapeInAnyWindow) {
    using Frame = Engine::Desktop::DesktopBackend::FrameRect;
    struct Case {
        int width, height;
        float aspect;
        Frame frame;
    };
    // In the landscape case 720 * 0.5625 = 405 wide, and the left bar (1280 - 405) / 2 = 437.5 is
    // cut to 437. In the taller case 720 / 0.5625 = 1280 high leaves 320 rows, 160 on each side.
    const Case cases[] = {
        {720, 1280, 0.5625f, {0, 0, 720, 1280}},    // the game's own shape
        {1280, 720, 0.5625f, {437, 0, 405, 720}},   // landscape: pillarbox
        {720, 1600, 0.5625f, {0, 160, 720, 1280}},  // taller: letterbox
        {722, 1280, 0.5625f, {0, 0, 722, 1280}},    // within 1%: no bars
        {1280, 720, 0.0f, {0, 0, 1280, 720}},       // no shape asked for
    };
    for (const Case& c : cases) {
        const Frame frame = Engine::Desktop::DesktopBackend::FitFrame(c.width, c.height, c.aspect);
        EXPECT_EQ(frame.x, c.frame.x) << c.width << "x" << c.height;
        EXPECT_EQ(frame.y, c.frame.y) << c.width << "x" << c.height;
        EXPECT_EQ(frame.width, c.frame.width) << c.width << "x" << c.height;
        EXPECT_EQ(frame.height, c.frame.height) << c.width << "x" << c.height;
    }
}

}  // namespace
