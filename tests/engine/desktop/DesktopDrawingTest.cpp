// The desktop backend drawing offscreen (SDL's offscreen driver, software renderer):
// the start screen's texts and a running stage's road, meshes and UI land where and
// how they should in the saved PNG.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/desktop/DesktopBackend.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/paths/PathSpline.h"
#include "engine/render/Camera.h"
#include "engine/render/PathRibbonRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/desktop/PictureProbe.h"
#include "tests/engine/desktop/SampleStage.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using Engine::Desktop::SceneRenderer;
using TestSupport::Picture;

class DesktopDrawingTest : public ::testing::Test {
protected:
    DesktopDrawingTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        TestSupport::RegisterSampleTypes();
        Engine::Desktop::BackendSettings settings;
        settings.offscreen = true;
        settings.sound = false;
        settings.contentRoot = m_world.ContentRoot();
        m_backend = Engine::Desktop::DesktopBackend::Open(settings);
    }

    void SetUp() override {
        ASSERT_NE(m_backend, nullptr) << "the offscreen backend did not open";
        m_backend->Attach(m_world.GetWorld());
    }

    Engine::World& GetWorld() { return m_world.GetWorld(); }

    // Steps a frame, draws it and reads the saved picture back.
    Picture Shoot(const std::string& name) {
        m_world.Step();
        m_backend->Draw(GetWorld());
        const std::filesystem::path file = m_pictures / (name + ".png");
        EXPECT_TRUE(m_backend->SaveScreenshot(file));
        m_backend->Present();
        Picture picture(file);
        EXPECT_TRUE(picture.Valid()) << "cannot read " << file;
        return picture;
    }

    SDL_Point OnPicture(const Engine::Vector3& world, const Picture& picture) {
        const Engine::Vector3 screen = Engine::Camera::Main(GetWorld())->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f) << "the point is behind the camera";
        return TestSupport::PicturePoint({screen.x, screen.y}, picture.Height());
    }

    TestSupport::TempDir m_pictureDir;
    std::filesystem::path m_pictures = std::getenv("LIFEPATH_KEEP_PICTURES")
                                           ? std::filesystem::path(std::getenv("LIFEPATH_KEEP_PICTURES"))
                                           : m_pictureDir.Path();
    // The backend outlives the world, which holds its outputs.
    std::unique_ptr<Engine::Desktop::DesktopBackend> m_backend;
    TestSupport::TestWorld m_world;
};

TEST_F(DesktopDrawingTest, StartScreenDrawsItsTextsOnTheBackdrop) {
    const TestSupport::StartScreen screen = TestSupport::BuildStartScreen(GetWorld());
    const Picture picture = Shoot("start");
    ASSERT_EQ(picture.Width(), 720);
    ASSERT_EQ(picture.Height(), 1280);

    const float scale = screen.canvas->GetComponent<Engine::Canvas>()->ScaleFactor();
    for (const Engine::Text* text : {screen.title, screen.prompt}) {
        const SDL_Rect region = TestSupport::PictureRect(text->CanvasRect(), scale, picture.Height());
        const float inked = picture.ShareDifferentFrom(region, TestSupport::kBackdropColor, 0.2f);
        EXPECT_GT(inked, 0.04f) << "no text drawn in the region of \"" << text->GetText() << "\"";
        EXPECT_LT(inked, 0.6f) << "the region of \"" << text->GetText() << "\" is filled, not lettered";
    }
    // Away from the texts only the backdrop shows.
    EXPECT_LT(picture.ShareDifferentFrom({20, 20, 120, 120}, TestSupport::kBackdropColor, 0.02f), 0.001f);
    EXPECT_LT(picture.ShareDifferentFrom({20, 1000, 120, 120}, TestSupport::kBackdropColor, 0.02f), 0.001f);
}

// A translation longer than the text its box was made for: more lines than the box is
// tall would run into the elements above and below, so the text is drawn smaller and
// every letter stays inside its box.
TEST_F(DesktopDrawingTest, AWrappedTextTallerThanItsBoxIsDrawnSmallerInsideIt) {
    TestSupport::StartScreen screen = TestSupport::BuildStartScreen(GetWorld());
    screen.prompt->SetText("Gute Entscheidungen führen in den Himmel, schlechte in die Hölle");
    screen.prompt->SetFontSize(96);
    const Picture picture = Shoot("long-prompt");
    const float scale = screen.canvas->GetComponent<Engine::Canvas>()->ScaleFactor();
    const SDL_Rect region = TestSupport::PictureRect(screen.prompt->CanvasRect(), scale, picture.Height());
    EXPECT_GT(picture.ShareDifferentFrom(region, TestSupport::kBackdropColor, 0.2f), 0.04f) << "no letters";
    // Above and below the box, over its whole width, only the backdrop shows.
    const int band = region.h / 2;
    const SDL_Rect above{region.x, region.y - band, region.w, band};
    const SDL_Rect below{region.x, region.y + region.h, region.w, band};
    EXPECT_LT(picture.ShareDifferentFrom(above, TestSupport::kBackdropColor, 0.1f), 0.002f) << "letters above the box";
    EXPECT_LT(picture.ShareDifferentFrom(below, TestSupport::kBackdropColor, 0.1f), 0.002f) << "letters below the box";
}

TEST_F(DesktopDrawingTest, RunningStageDrawsRoadMeshesInDepthOrderAndUI) {
    TestSupport::SampleStage stage = TestSupport::BuildSampleStage(GetWorld());
    m_world.Step();
    const Picture picture = Shoot("stage");
    ASSERT_TRUE(picture.Valid());
    const Engine::Vector3 camera = stage.camera->GetTransform().Position();

    // The road ahead of the runner, beside its line, shows the road's colour in the light.
    const float ahead = stage.path->RelativePositionToDistance(stage.runnerPosition) + 4.0f;
    const Engine::PathSample sample =
        stage.path->GetSampleAtRelativePosition(stage.path->DistanceToRelativePosition(ahead));
    const Engine::Vector3 onRoad = sample.m_position + sample.Right() * 3.0f;
    const SDL_Point road = OnPicture(onRoad, picture);
    const Engine::Color expectedRoad =
        SceneRenderer::Shade(stage.settings, stage.road->GetColor(), Engine::Vec3::Up, glm::length(onRoad - camera));
    EXPECT_LT(TestSupport::ColorDistance(picture.MeanAround(road.x, road.y, 4), expectedRoad), 0.05f)
        << "at " << road.x << "," << road.y;

    // Well off the road lies the ground, not the road.
    const Engine::PathSample further =
        stage.path->GetSampleAtRelativePosition(stage.path->DistanceToRelativePosition(ahead + 22.0f));
    const SDL_Point ground = OnPicture(further.m_position - further.Right() * 12.0f, picture);
    ASSERT_TRUE(ground.x >= 4 && ground.x < picture.Width() - 4) << "the ground probe is off the picture";
    const Engine::Color groundColor = picture.MeanAround(ground.x, ground.y, 4);
    EXPECT_GT(TestSupport::ColorDistance(groundColor, expectedRoad), 0.15f);
    EXPECT_GT(groundColor.g, groundColor.r)
        << "the ground should be the stage's green, at " << ground.x << "," << ground.y;

    // The runner stands on the road and in front of it: its colour, not the road's.
    const SDL_Point runner = OnPicture(stage.runner->GetTransform().Position(), picture);
    const Engine::Color runnerColor = picture.MeanAround(runner.x, runner.y, 2);
    EXPECT_GT(runnerColor.r, 0.6f) << "the runner is not lit";
    EXPECT_GT(runnerColor.r, runnerColor.b + 0.3f) << "the runner is hidden behind the road";

    // The first good gate's post stands in its own blue.
    const Engine::Transform* post = stage.nearGate->GetTransform().Find(stage.nearGate->Name() + " Left");
    ASSERT_NE(post, nullptr);
    const SDL_Point gate = OnPicture(post->Position(), picture);
    const Engine::Color gateColor = picture.MeanAround(gate.x, gate.y, 1);
    EXPECT_GT(gateColor.b, gateColor.r + 0.25f) << "at " << gate.x << "," << gate.y;

    // The question box and its text sit over the scene.
    const float scale =
        stage.question->GetGameObject().GetComponent<Engine::RectTransform>()->RootCanvas()->ScaleFactor();
    const SDL_Rect box = TestSupport::PictureRect(stage.question->CanvasRect(), scale, picture.Height());
    const Engine::Color boxColor = picture.MeanAround(box.x + 30, box.y + box.h / 2, 3);
    EXPECT_GT(boxColor.r, 0.85f);
    EXPECT_GT(boxColor.b, 0.85f);
    const SDL_Rect textBand{box.x + box.w / 8, box.y + box.h / 3, box.w * 3 / 4, box.h / 3};
    EXPECT_GT(picture.ShareDifferentFrom(textBand, boxColor, 0.3f), 0.04f) << "no question text in the box";

    // The morality bar is filled to its amount from the left.
    const SDL_Rect bar = TestSupport::PictureRect(stage.moralityFill->CanvasRect(), scale, picture.Height());
    const Engine::Color filled = picture.MeanAround(bar.x + bar.w / 4, bar.y + bar.h / 2, 2);
    const Engine::Color empty = picture.MeanAround(bar.x + bar.w * 9 / 10, bar.y + bar.h / 2, 2);
    EXPECT_GT(filled.g, 0.7f);
    EXPECT_GT(TestSupport::ColorDistance(filled, empty), 0.3f);
}

// A path is drawn only where a ribbon is attached, as wide as the ribbon says, with its
// border stripes; a path without one leaves the ground showing.
TEST_F(DesktopDrawingTest, PathsAreDrawnOnlyAsTheRibbonsAttachedToThem) {
    Engine::RenderSettings& settings = Engine::RenderWorld::Of(GetWorld()).Settings();
    settings.fog = false;
    settings.groundColor = {0.2f, 0.6f, 0.2f, 1.0f};
    const Engine::Color surface{0.9f, 0.2f, 0.2f, 1.0f};
    const Engine::Color stripe{0.2f, 0.2f, 0.9f, 1.0f};
    Engine::PathSpline& drawn = Engine::PathSpline::Create(GetWorld(), "Drawn");
    Engine::PathSpline& bare = Engine::PathSpline::Create(GetWorld(), "Bare");
    for (const float z : {0.0f, 60.0f}) {
        drawn.AddControlPoint({-2.0f, 0.0f, z});
        bare.AddControlPoint({3.0f, 0.0f, z});
    }
    auto& ribbon = drawn.GetGameObject().AddComponent<Engine::PathRibbonRenderer>();
    ribbon.SetWidth(3.0f);
    ribbon.SetColor(surface);
    ribbon.SetEdgeWidth(0.4f);
    ribbon.SetEdgeColor(stripe);
    Engine::GameObject& eye = GetWorld().CreateGameObject("Main Camera");
    eye.SetTag(std::string(Engine::Camera::kMainCameraTag));
    eye.AddComponent<Engine::Camera>().SetFieldOfView(60.0f);
    eye.GetTransform().SetPosition({0.0f, 9.0f, -2.0f});
    eye.GetTransform().LookAt({0.0f, 0.0f, 12.0f});

    const Picture picture = Shoot("ribbons");
    const Engine::Vector3 camera = eye.GetTransform().Position();
    const auto colourAt = [&](const Engine::Vector3& world) {
        const SDL_Point point = OnPicture(world, picture);
        return picture.MeanAround(point.x, point.y, 1);
    };
    const auto shaded = [&](const Engine::Color& albedo, const Engine::Vector3& world) {
        return SceneRenderer::Shade(settings, albedo, Engine::Vec3::Up, glm::length(world - camera));
    };
    struct Probe {
        float x;  // across both paths, at z = 14
        const Engine::Color* albedo;
        const char* what;
    };
    const Probe probes[] = {
        {-2.0f, &surface, "the ribbon's middle"},    {-2.9f, &surface, "inside the ribbon"},
        {-3.3f, &stripe, "the left stripe"},         {-0.7f, &stripe, "the right stripe"},
        {-4.2f, &settings.groundColor, "beside it"}, {3.0f, &settings.groundColor, "the bare path"},
    };
    for (const Probe& probe : probes) {
        const Engine::Vector3 world{probe.x, 0.0f, 14.0f};
        EXPECT_LT(TestSupport::ColorDistance(colourAt(world), shaded(*probe.albedo, world)), 0.06f) << probe.what;
    }

    ribbon.SetEnabled(false);
    const Picture without = Shoot("no-ribbon");
    const SDL_Point middle = OnPicture({-2.0f, 0.0f, 14.0f}, without);
    EXPECT_LT(TestSupport::ColorDistance(without.MeanAround(middle.x, middle.y, 1),
                                         shaded(settings.groundColor, {-2.0f, 0.0f, 14.0f})),
              0.06f)
        << "a disabled ribbon is not drawn";
}

}  // namespace
