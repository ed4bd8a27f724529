// The shipped game drawn offscreen, as the --screenshot flag draws it: the start screen
// shows its texts, and a running stage shows the road under and ahead of the runner,
// the ground beside it and the morality bar's colours. Checked by colour statistics in
// named regions of the saved PNG, not against a stored picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client/AutoplayBot.h"
#include "app/client/GameHost.h"
#include "core/registry/Zemble.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/DesktopFrontend.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/paths/PathSample.h"
#include "engine/paths/PathSpline.h"
#include "engine/render/Camera.h"
#include "engine/render/PathRibbonRenderer.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerManager.h"
#include "game/progress/BucketGameplay.h"
#include "game/runner/PlayerController.h"
#include "game/screens/GameScreenManager.h"
#include "game/screens/LifeCycleModelSpawn.h"
#include "game/screens/LifeCycleModelText.h"
#include "game/screens/LifeCycleScreen.h"
#include "game/screens/StartScreen.h"
#include "tests/engine/desktop/PictureProbe.h"
#include "tests/support/TempDir.h"

namespace {

using TestSupport::Picture;

// Starts the whole game without a visible window, advances it by fixed steps of a sixtieth of a
// second, and judges the pictures it saves. Tests move time only through Play, sometimes with a
// bot that acts before each frame, while Shoot draws the current moment without advancing it.
// World points and UI rectangles are projected to picture pixels, where colours are compared with
// what the renderer's shading or the element's own colour predicts. One test takes no picture and
// measures frame counts between events instead. A derived fixture repeats the start screen in
// windows of other shapes, where positions must be shifted by the game's frame.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Each test gets its own fixture object, and with it its own host and its own temporary data
// directory, so no progress carries over from one test to the next.
class GameScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override { StartHost(); }

    // Kept apart from SetUp so that a derived fixture can change m_options first; the options are
    // read when the host starts. A failed assertion returns only from this function, but gtest
    // then skips the test body.
    void StartHost() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const char* source = std::getenv("LIFEPATH_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "LIFEPATH_SOURCE_DIR is not set";
        m_options.headless = true;
        m_options.contentDir = std::filesystem::path(source) / "content";
        m_options.dataDir = m_temp.Path() / "data";
        m_options.screenshot = m_temp.Path() / "unused.png";  // asks for the offscreen picture
        // A fixed seed keeps the run repeatable from one execution to the next.
        m_options.seed = 3;
        // Outside the consent countries: no consent pop-up over the screens looked at.
        m_options.region = "US";
        std::string error;
        m_host = LifepathApp::GameHost::Start(m_options, error, &Engine::Desktop::OpenFrontend);
        ASSERT_NE(m_host, nullptr) << error;
        ASSERT_NE(m_host->Frontend(), nullptr);
    }

    void TearDown() override {
        // TearDown runs even when SetUp failed, and then there may be no host to quit.
        if (m_host) m_host->World().Quit();
    }

    Engine::World& GetWorld() { return m_host->World(); }
    Engine::Desktop::DesktopBackend& Backend() {
        // The cast to a reference throws std::bad_cast if the host runs with another kind of
        // frontend, rather than handing back a null backend.
        return dynamic_cast<Engine::Desktop::DesktopFrontend&>(*m_host->Frontend()).Backend();
    }

    // Advances game time by frames / 60 seconds, however long the ticks really take: 200 frames
    // are about 3.3 seconds. The bot acts before each tick, so what it does can count in that same
    // frame.
    void Play(int frames, LifepathApp::AutoplayBot* bot = nullptr) {
        for (int i = 0; i < frames; ++i) {
            if (bot) bot->BeforeFrame(GetWorld());
            GetWorld().Tick(kFrameSeconds);
        }
    }

    // Does not tick the world, so two shots in a row show the same moment and differ only by what
    // the test changed in between. Whether the file could be read back is left to the caller to
    // check with Valid.
    Picture Shoot(const std::string& name) {
        Engine::Desktop::DesktopBackend& backend = Backend();
        backend.Draw(GetWorld());
        const std::filesystem::path file = Pictures() / (name + ".png");
        // Saved before Present, because SDL does not guarantee the back buffer's contents after
        // presenting.
        EXPECT_TRUE(backend.SaveScreenshot(file));
        backend.Present();
        return Picture(file);
    }

    std::filesystem::path Pictures() const {
        const char* keep = std::getenv("LIFEPATH_KEEP_PICTURES");
        // With the variable set the pictures go to that directory and outlast the test; otherwise
        // they vanish with the temporary one.
        return keep ? std::filesystem::path(keep) : m_temp.Path();
    }

    // The picture rectangle of a live UI element.
    SDL_Rect RegionOf(const Engine::Component& element, const Picture& picture) {
        const auto* rect = element.GetComponent<Engine::RectTransform>();
        const Engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
        EXPECT_NE(canvas, nullptr) << element.GetGameObject().Name() << " is not on a canvas";
        // The expectation above does not stop the function, so an empty rectangle is returned in
        // place of using a null canvas.
        if (!canvas) return {0, 0, 0, 0};
        return TestSupport::PictureRect(rect->CanvasRect(), canvas->ScaleFactor(), picture.Height());
    }

    // Turns a world point into a picture pixel by way of the main camera, whose y counts up while
    // the picture's counts down. It flips against the full picture height, so it holds only where
    // the game's frame fills the picture.
    SDL_Point OnPicture(const Engine::Vector3& world, const Picture& picture) {
        const Engine::Vector3 screen = Engine::Camera::Main(GetWorld())->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f) << "the point is behind the camera";
        return TestSupport::PicturePoint({screen.x, screen.y}, picture.Height());
    }

    // A picture point on the row `row` (pixels from the top) whose ray meets the ground
    // plane well beside every drawn path ribbon (the roads).
    std::optional<SDL_Point> GroundAwayFromRoads(float row, const Picture& picture) {
        const Engine::Camera& camera = *Engine::Camera::Main(GetWorld());
        const std::vector<Engine::PathRibbonRenderer*> roads = Engine::RenderWorld::Of(GetWorld()).PathRibbons();
        // Tries every twentieth column from left to right and takes the first that fits. The
        // margin of 10 pixels leaves room for averaging around the point found.
        for (int x = 10; x < picture.Width() - 10; x += 20) {
            const Engine::Ray ray =
                camera.ScreenPointToRay({static_cast<float>(x), static_cast<float>(picture.Height()) - row});
            // A ray that is level or rises never meets the ground ahead of the camera, and a
            // nearly level one meets it extremely far away. The test also keeps the division below
            // away from zero.
            if (ray.direction.y >= -1e-3f) continue;
            // Solves origin.y + t * direction.y = 0 for the plane y = 0. From a height of 9 with
            // direction.y = -0.5, t is 9 / 0.5 = 18.
            const Engine::Vector3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            bool beside = true;
            for (const Engine::PathRibbonRenderer* road : roads) {
                const Engine::PathSpline* path = road->Path();
                // A ribbon without a path has no line to measure the distance from.
                if (!path) continue;
                const Engine::Vector3 onPath =
                    path->GetSampleAtRelativePosition(path->GetNearestRelativePosition(hit)).m_position;
                // Half the width reaches the ribbon's edge and 1.5 more keeps clear of it: a
                // ribbon 3 wide rules out hits within 3 of its line. One road too close is enough
                // to reject the column.
                beside = beside && glm::length(hit - onPath) > road->Width() * 0.5f + 1.5f;
            }
            if (beside) return SDL_Point{x, static_cast<int>(row)};
        }
        return std::nullopt;
    }

    TestSupport::TempDir m_temp;
    LifepathApp::Options m_options;
    // Declared after m_temp so that the host is destroyed first, while its data directory still
    // exists.
    std::unique_ptr<LifepathApp::GameHost> m_host;
};

TEST_F(GameScreenshotTest, StartScreenShowsItsTexts) {
    Play(200);
    // Stops here if the level is not up yet, since the checks below would then look at the wrong
    // screen.
    ASSERT_TRUE(ZBGameplay::GameManager::Instance()->LevelLoaded()) << "the first stage is not up";
    const Picture picture = Shoot("start");
    ASSERT_TRUE(picture.Valid());
    ASSERT_EQ(picture.Width(), m_options.windowWidth);
    ASSERT_EQ(picture.Height(), m_options.windowHeight);

    int lettered = 0;
    for (const Engine::Text* text : GetWorld().FindObjectsOfType<Engine::Text>()) {
        // Text that is empty, has no root canvas or lies on a world-space canvas has no fixed
        // region on the screen to look at.
        if (text->GetText().empty() || !Engine::Canvas::RootOf(text->GetGameObject()) ||
            Engine::Canvas::RootOf(text->GetGameObject())->IsWorldSpace()) {
            continue;
        }
        // Letters in the text's colour cover part of its region, not all of it.
        const SDL_Rect region = RegionOf(*text, picture);
        // The scene behind the text has no single colour, so the letters are found by their own:
        // the share of pixels within 0.25 of the text colour. If 90% of the region differs, 10% is
        // inked, which passes both limits.
        const float inked = 1.0f - picture.ShareDifferentFrom(region, text->GetColor(), 0.25f);
        EXPECT_GT(inked, 0.02f) << "no letters of \"" << text->GetText() << "\"";
        EXPECT_LT(inked, 0.7f) << "the region of \"" << text->GetText() << "\" is filled, not lettered";
        ++lettered;
    }
    // Without this count the test would pass when the loop skipped every text.
    EXPECT_GE(lettered, 2) << "the start screen shows its call to play and its level";
}

TEST_F(GameScreenshotTest, RunningStageShowsTheRoadTheGroundAndTheBar) {
    LifepathApp::AutoplayBot bot(LifepathApp::MakeAutoplayStrategy("hold"));
    // Seven seconds of play with the bot, enough that the run is expected to be under way; the
    // next line verifies it.
    Play(420, &bot);
    ASSERT_TRUE(ZBGameplay::GameManager::Instance()->GameRunning()) << "the run has not started";
    const ZBGameplay::PlayerController* runner = ZBGameplay::PlayerManager::Instance()->PlayerController();
    ASSERT_NE(runner, nullptr);
    const Picture picture = Shoot("running");
    ASSERT_TRUE(picture.Valid());

    // Ahead of the runner and beside its line, the road shows the colour of the ribbon
    // the stage attaches to the runner's path.
    const Engine::PathSpline* path = runner->SplineController()->Path();
    ASSERT_NE(path, nullptr);
    const auto* ribbon = path->GetComponent<Engine::PathRibbonRenderer>();
    ASSERT_NE(ribbon, nullptr) << "the runner's path \"" << path->Name() << "\" is not drawn as a road";
    ASSERT_TRUE(ribbon->Visible());
    const float here = path->RelativePositionToDistance(runner->SplineController()->RelativePosition());
    // Cut at the path's end, so that a runner near the finish still yields a point on the road: at
    // 98 of 100 the probe sits at 100 and not at 103.
    const float aheadDistance = std::min(here + 5.0f, path->Length());
    // Samples are addressed by relative position, so the distance has to be converted back before
    // asking for one.
    const Engine::PathSample ahead = path->GetSampleAtRelativePosition(path->DistanceToRelativePosition(aheadDistance));
    const Engine::Vector3 onRoad = ahead.m_position + ahead.Right() * 2.5f;
    const Engine::RenderSettings& settings = Engine::RenderWorld::Of(GetWorld()).Settings();
    const Engine::Vector3 eye = Engine::Camera::Main(GetWorld())->GetTransform().Position();
    // The expected colour comes from the renderer's own shading, for a surface facing up at this
    // distance from the eye. Changing the stage's light or the ribbon's colour therefore does not
    // break the test.
    const Engine::Color expectedRoad = Engine::Desktop::SceneRenderer::Shade(
        settings, ribbon->GetColor(), Engine::Vec3::Up, glm::length(onRoad - eye));
    const SDL_Point road = OnPicture(onRoad, picture);
    EXPECT_LT(TestSupport::ColorDistance(picture.MeanAround(road.x, road.y, 3), expectedRoad), 0.08f)
        << "no road at " << road.x << "," << road.y;

    // Where the view meets the ground well away from every road, the ground shows, not
    // the road: looked for along a row below the horizon.
    std::optional<SDL_Point> ground;
    // Starts at 45% of the height and goes down in steps of 5% until a row has a fitting point: in
    // a picture 1000 high that is row 450, then about 500. Starting lower down makes it likelier
    // that rays point at the ground.
    for (float row = 0.45f; row < 0.75f && !ground; row += 0.05f) {
        ground = GroundAwayFromRoads(static_cast<float>(picture.Height()) * row, picture);
    }
    // Fatal, because the point is dereferenced right below.
    ASSERT_TRUE(ground) << "no ground in view beside the road";
    EXPECT_GT(TestSupport::ColorDistance(picture.MeanAround(ground->x, ground->y, 3), expectedRoad), 0.15f)
        << "road colour on the ground at " << ground->x << "," << ground->y;

    // The morality bar's evil and good ends in their colours.
    int ends = 0;
    for (const Engine::Image* image : GetWorld().FindObjectsOfType<Engine::Image>()) {
        const std::string& name = image->GetGameObject().Name();
        // The ends are recognised by their object names alone, so renaming them in the content
        // makes the count below fail.
        if (name != "Evil" && name != "Good") continue;
        const SDL_Rect region = RegionOf(*image, picture);
        // Averages a small patch at the middle of the image, away from its edges, where
        // neighbouring colours could mix in.
        const Engine::Color mean = picture.MeanAround(region.x + region.w / 2, region.y + region.h / 2, 3);
        if (name == "Evil") {
            EXPECT_GT(mean.r, mean.g + 0.3f) << "the evil end is not red";
        } else {
            EXPECT_GT(mean.g, mean.r + 0.2f) << "the good end is not green";
        }
        ++ends;
    }
    // A missing end would fail nothing inside the loop; the count catches it.
    EXPECT_EQ(ends, 2) << "the game screen's morality bar";
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one
    // spanning x from 0 to 10 and one starting at x = 10 are apart.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Compares a shot of the screen with a second one taken with the models hidden, then matches the
// name labels to the regions the models occupied.
TEST_F(GameScreenshotTest, LifeCycleScreenShowsTheFiveModelsWithTheirNamesApart) {
    Play(200);
    ASSERT_TRUE(ZBGameplay::GameManager::Instance()->LevelLoaded()) << "the first stage is not up";
    // A life with the longest names of the tree, as the pensioner stage leaves it.
    ZBCore::Zemble::SetList<std::string>(
        std::string(ZBGameplay::BucketGameplay::TEMP_JOB_HISTORY),
        {"Jobs.Baby", "Jobs.TroubledKid", "Jobs.YoungScientist", "Jobs.PoliceOfficer", "Jobs.Philanthropist"});
    ZBGameplay::GameScreenManager::ReplaceScreen(ZBGameplay::GameScreenManager::ScreenID::LIFE_CYCLE_SCREEN, false);
    // Gives the new screen a few frames to come up before its parts are looked for.
    Play(5);
    const std::vector<ZBGameplay::LifeCycleModelSpawn*> stages =
        GetWorld().FindObjectsOfType<ZBGameplay::LifeCycleModelSpawn>();
    ASSERT_EQ(stages.size(), 5u);
    const Picture picture = Shoot("lifecycle");
    ASSERT_TRUE(picture.Valid());

    // Each model's region, from its feet to above its head, against the same frame with
    // the models hidden: the model's own pixels are there.
    std::vector<SDL_Rect> models;
    for (const ZBGameplay::LifeCycleModelSpawn* stage : stages) {
        // Fatal, because the spawned models are dereferenced later when they are hidden.
        ASSERT_NE(stage->SpawnedModel(), nullptr) << stage->GetGameObject().Name();
        const Engine::Vector3 feet = stage->GetTransform().Position();
        const SDL_Point low = OnPicture(feet, picture);
        // The box reaches 0.9 world units above the feet, so its height in pixels follows the
        // camera's distance.
        const SDL_Point high = OnPicture(feet + Engine::Vector3(0.0f, 0.9f, 0.0f), picture);
        // A quarter of the height on each side makes the box half as wide as it is tall: 80 pixels
        // high gives 40 wide. The minimum of 4 keeps a very small model from getting a box with no
        // width.
        const int half = std::max(4, (low.y - high.y) / 4);
        models.push_back({low.x - half, high.y, 2 * half, low.y - high.y});
    }
    // No tick lies between the two shots, so nothing else has moved and the pixels that differ
    // come from the models. The boxes had to be measured from the first picture already.
    for (ZBGameplay::LifeCycleModelSpawn* stage : stages) stage->SpawnedModel()->SetActive(false);
    const Picture empty = Shoot("lifecycle-empty");
    for (std::size_t i = 0; i < models.size(); ++i) {
        const SDL_Rect& box = models[i];
        int changed = 0;
        for (int y = box.y; y < box.y + box.h; ++y) {
            for (int x = box.x; x < box.x + box.w; ++x) {
                if (TestSupport::ColorDistance(picture.At(x, y), empty.At(x, y)) > 0.1f) ++changed;
            }
        }
        // A fifth of the box must have changed: 640 of the 3200 pixels in a box of 40 by 80. The
        // rest may be background around the figure.
        EXPECT_GT(changed, box.w * box.h / 5) << "model " << i << " is not in its place on the picture";
        if (i > 0) {
            // Relies on the stages being found from left to right; boxes that touch are allowed.
            EXPECT_LE(models[i - 1].x + models[i - 1].w, box.x) << "models " << i - 1 << " and " << i;
        }
    }

    // Five names, each lettered inside its own column, under its model.
    std::vector<SDL_Rect> names;
    for (const ZBGameplay::LifeCycleModelText* label : GetWorld().FindObjectsOfType<ZBGameplay::LifeCycleModelText>()) {
        const Engine::Text* text = label->GetComponent<Engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->GetText().empty());
        const SDL_Rect region = RegionOf(*text, picture);
        const float inked = 1.0f - picture.ShareDifferentFrom(region, text->GetColor(), 0.25f);
        EXPECT_GT(inked, 0.02f) << "no letters of \"" << text->GetText() << "\"";
        names.push_back(region);
    }
    // Exactly five, so that the pairwise check below really covers a name for each model.
    ASSERT_EQ(names.size(), 5u);
    for (std::size_t a = 0; a < names.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a name with itself.
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            EXPECT_FALSE(Overlap(names[a], names[b])) << "names " << a << " and " << b << " overlap";
        }
        bool under = false;
        for (const SDL_Rect& model : models) {
            const int centre = names[a].x + names[a].w / 2;
            // The middle of the name must fall within the model's columns, and its top must not
            // lie above the top of the model's box.
            under = under || (centre >= model.x && centre < model.x + model.w && names[a].y >= model.y);
        }
        EXPECT_TRUE(under) << "name " << a << " is under no model";
    }
}

// Watches a whole life one frame at a time and notes the first frame of three events in order: the
// life ends, a life-cycle model appears, the bot taps a button. Each is looked for only once the
// one before it has been seen, and the gaps between them are then checked in seconds.
TEST_F(GameScreenshotTest, AGoodLifeEndsInASeenHeavenThenItsLifeIsShownForASecond) {
    LifepathApp::AutoplayBot bot(LifepathApp::MakeAutoplayStrategy("good"));
    std::optional<int> endingAt;
    std::optional<int> modelsAt;
    std::optional<int> nextLifeAt;
    int tapsBefore = 0;
    // The limit of 20000 frames, about 333 seconds of game time, ends the loop if the bot gets
    // stuck; the assertions after it then tell which event was missing.
    for (int frame = 0; frame < 20000 && !nextLifeAt; ++frame) {
        Play(1, &bot);
        const ZBGameplay::PlayerController* runner =
            ZBGameplay::PlayerManager::Exist() ? ZBGameplay::PlayerManager::Instance()->PlayerController() : nullptr;
        // The result is empty while the life goes on, so having a value marks the end and the
        // value itself tells hell from heaven.
        if (!endingAt && runner && runner->LifeEndedInHell()) {
            endingAt = frame;
            EXPECT_FALSE(*runner->LifeEndedInHell()) << "a good life ends in heaven";
        }
        if (endingAt && !modelsAt) {
            for (const ZBGameplay::LifeCycleModelSpawn* stage :
                 GetWorld().FindObjectsOfType<ZBGameplay::LifeCycleModelSpawn>()) {
                if (stage->SpawnedModel()) modelsAt = frame;
            }
            // Refreshed on each frame up to and including the one where a model appears, then
            // frozen. Only later taps count: with 12 taps at that moment, the thirteenth marks the
            // move to the next life.
            tapsBefore = bot.ButtonTaps();
        }
        if (modelsAt && bot.ButtonTaps() > tapsBefore) nextLifeAt = frame;
    }
    // These three are fatal because the frame numbers are dereferenced below.
    ASSERT_TRUE(endingAt) << "the life did not end";
    ASSERT_TRUE(modelsAt) << "no life-cycle screen";
    ASSERT_TRUE(nextLifeAt) << "the bot never went on to the next life";
    // Three seconds are 180 frames between the end of the life and the first model.
    EXPECT_GE((*modelsAt - *endingAt) * kFrameSeconds, 3.0) << "the heaven ending is seen for a few seconds";
    const double looked = (*nextLifeAt - *modelsAt) * kFrameSeconds;
    EXPECT_GE(looked, LifepathApp::AutoplayBot::LIFE_CYCLE_LOOK_SECONDS);
    // The half second of slack, 30 frames, allows for the delay between the end of the bot's wait
    // and its tap.
    EXPECT_LT(looked, LifepathApp::AutoplayBot::LIFE_CYCLE_LOOK_SECONDS + 0.5);
}

// The portrait game in windows of other shapes: pillarboxed in a landscape window,
// letterboxed in one taller than the game.
class FramedScreenshotTest : public GameScreenshotTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Replaces the base SetUp instead of calling it, because the window size must be in the
    // options before the host starts.
    void SetUp() override {
        m_options.windowWidth = GetParam().first;
        m_options.windowHeight = GetParam().second;
        StartHost();
    }

    // The picture rectangle of a canvas rectangle drawn in the game's frame.
    SDL_Rect InFrame(const Engine::Rect& canvasRect, const Engine::Canvas& canvas) {
        const Engine::Desktop::DesktopBackend::FrameRect frame = Backend().Frame();
        // Canvas positions count from the frame's bottom, so the flip uses the frame's height and
        // not the picture's. The frame's corner is added afterwards: with a frame at x = 437, the
        // canvas's left edge lands in column 437.
        SDL_Rect rect = TestSupport::PictureRect(canvasRect, canvas.ScaleFactor(), frame.height);
        rect.x += frame.x;
        rect.y += frame.y;
        return rect;
    }
    // Everything an element of a screen shows (its own and its children's lit graphics).
    std::optional<SDL_Rect> Shown(const Engine::GameObject& element) {
        std::optional<SDL_Rect> all;
        for (const Engine::Graphic* graphic : element.GetComponentsInChildren<Engine::Graphic>()) {
            // Nearly transparent graphics are not seen, and counting them would make the box
            // larger than what the player sees.
            if (!graphic->IsActiveAndEnabled() || graphic->GetColor().a <= 0.01f) continue;
            if (const auto* text = dynamic_cast<const Engine::Text*>(graphic); text && text->GetText().empty())
                continue;
            const auto* rect = graphic->GetComponent<Engine::RectTransform>();
            const Engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
            if (!canvas) continue;
            const SDL_Rect region = InFrame(rect->CanvasRect(), *canvas);
            if (!all) {
                all = region;
            } else {
                // Grows the box in place to the smallest one that holds both.
                SDL_UnionRect(&*all, &region, &*all);
            }
        }
        return all;
    }
};

TEST_P(FramedScreenshotTest, TheStartScreenKeepsItsPortraitLayoutCentredWithTheRestFilled) {
    Play(200);
    ASSERT_TRUE(ZBGameplay::GameManager::Instance()->LevelLoaded()) << "the first stage is not up";
    const Picture picture = Shoot("framed");
    ASSERT_TRUE(picture.Valid());
    ASSERT_EQ(picture.Width(), m_options.windowWidth);
    ASSERT_EQ(picture.Height(), m_options.windowHeight);

    // A portrait frame, centred, touching two opposite edges of the window.
    const Engine::Desktop::DesktopBackend::FrameRect frame = Backend().Frame();
    EXPECT_NEAR(static_cast<float>(frame.width) / static_cast<float>(frame.height), 720.0f / 1280.0f, 0.005f);
    // One pixel of tolerance covers an odd remainder: 437 * 2 + 405 = 1279 in a picture 1280 wide.
    EXPECT_NEAR(frame.x * 2 + frame.width, picture.Width(), 1);
    EXPECT_NEAR(frame.y * 2 + frame.height, picture.Height(), 1);
    // Compares the two shapes by cross-multiplying, without rounding. For 1280 by 720 it is
    // 1638400 > 518400, so the bars are at the sides; for 720 by 1600 it is 921600 against
    // 1152000, so they are above and below.
    const bool pillars = picture.Width() * 1280 > picture.Height() * 720;
    EXPECT_EQ(pillars ? frame.height : frame.width, pillars ? picture.Height() : picture.Width());

    // The bars are one plain colour; the 3D view and the UI stay inside the frame.
    const SDL_Rect before =
        pillars ? SDL_Rect{0, 0, frame.x, picture.Height()} : SDL_Rect{0, 0, picture.Width(), frame.y};
    // Takes the size of the first bar, so after an odd remainder it ends one pixel short of the
    // picture's edge and never reaches past it.
    const SDL_Rect after = pillars ? SDL_Rect{frame.x + frame.width, 0, frame.x, picture.Height()}
                                   : SDL_Rect{0, frame.y + frame.height, picture.Width(), frame.y};
    // The bar's colour is read from the picture and not assumed; each bar is then compared with
    // this one sample, so the two must also match each other.
    const Engine::Color bar = picture.At(before.x + 1, before.y + 1);
    EXPECT_LT(picture.ShareDifferentFrom(before, bar, 0.02f), 0.001f);
    EXPECT_LT(picture.ShareDifferentFrom(after, bar, 0.02f), 0.001f);
    const SDL_Rect inside{frame.x, frame.y, frame.width, frame.height};
    EXPECT_GT(picture.ShareDifferentFrom(inside, bar, 0.05f), 0.9f) << "the frame shows the game";

    // The start screen's parts (level, job strip, bar, call to play, hint) stand apart,
    // inside the frame, and none covers the runner.
    const Engine::GameObject* screen = nullptr;
    for (const ZBGameplay::StartScreen* start : GetWorld().FindObjectsOfType<ZBGameplay::StartScreen>()) {
        screen = &start->GetGameObject();
    }
    ASSERT_NE(screen, nullptr);
    std::vector<std::pair<std::string, SDL_Rect>> parts;
    for (const Engine::Transform* child : screen->GetTransform().Children()) {
        const Engine::GameObject& part = child->GetGameObject();
        if (part.Name() == "TouchArea" || !part.ActiveInHierarchy()) continue;
        // A part that shows nothing at the moment has no region to compare and is dropped.
        if (const std::optional<SDL_Rect> shown = Shown(part)) parts.emplace_back(part.Name(), *shown);
    }
    // Makes sure that the loops below have parts to compare.
    ASSERT_GE(parts.size(), 4u);
    const ZBGameplay::PlayerController* runner = ZBGameplay::PlayerManager::Instance()->PlayerController();
    ASSERT_NE(runner, nullptr);
    // The camera's screen is the frame: its pixels are counted from the frame's corner.
    const Engine::Vector3 onScreen =
        Engine::Camera::Main(GetWorld())
            ->WorldToScreenPoint(runner->GetTransform().Position() + Engine::Vector3(0.0f, 0.5f, 0.0f));
    // Turns the y counted up from the frame's bottom into a row of the whole picture: with a frame
    // at y = 160 and 1280 high, a height of 500 is row 160 + 1280 - 500 = 940.
    const SDL_Point body{frame.x + static_cast<int>(onScreen.x), frame.y + frame.height - static_cast<int>(onScreen.y)};
    EXPECT_TRUE(SDL_PointInRect(&body, &inside)) << "the runner is not in the frame";
    for (std::size_t a = 0; a < parts.size(); ++a) {
        // Adds the part's name to every failure reported in this pass of the loop.
        SCOPED_TRACE(parts[a].first);
        SDL_Rect clipped;
        // Clipping a part to the frame leaves it unchanged only if it lies wholly inside; a part
        // with no overlap at all fails already at the intersection.
        EXPECT_TRUE(SDL_IntersectRect(&parts[a].second, &inside, &clipped) &&
                    SDL_RectEquals(&clipped, &parts[a].second))
            << "outside the frame";
        for (std::size_t b = a + 1; b < parts.size(); ++b) {
            EXPECT_FALSE(Overlap(parts[a].second, parts[b].second)) << "overlaps " << parts[b].first;
        }
        EXPECT_FALSE(SDL_PointInRect(&body, &parts[a].second)) << "over the runner";
    }
}

// One window is wider than the game and one is taller, so both the side bars and the bars above
// and below are exercised.
INSTANTIATE_TEST_SUITE_P(WindowShapes, FramedScreenshotTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(720, 1600)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             // Names the runs 1280x720 and 720x1600 in place of a bare index;
                             // gtest accepts only letters, digits and underscores here.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
