/*
 * Builds frames from small scenes and checks which meshes, lines and ribbons end up in them, then
 * checks the camera and fog arithmetic on its own. The scene tests load JSON through the fixture,
 * switch or destroy components, and call BuildFrame again to see how the lists change. A frame
 * holds pointers to renderers and paths of the world, so it has to be read while those objects are
 * alive. Destroy requests are carried out during Step, which is why a Step stands between such a
 * request and the next BuildFrame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/paths/PathRegistration.h"
#include "engine/paths/PathSpline.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PathRibbonRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneRenderSettings.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::Camera;
using Engine::MeshRenderer;
using Engine::RenderWorld;
using Engine::Vector3;

// A main camera at the origin looking along +z, cubes in front of it and one behind.
constexpr const char* kStage = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "m_fieldOfView": 60}]},
  {"name": "Other Camera", "position": [0, 10, 0], "components": [{"type": "Camera", "m_depth": -1}]},
  {"name": "Near", "position": [0, 0, 5], "components": [{"type": "MeshRenderer", "m_mesh": "Cube"}]},
  {"name": "Far", "position": [2, 0, 40], "components": [{"type": "MeshRenderer", "m_mesh": "Sphere",
     "m_materials": [{"color": "#FF0000"}]}]},
  {"name": "Behind", "position": [0, 0, -5], "components": [{"type": "MeshRenderer", "m_mesh": "Cube"}]},
  {"name": "Hidden", "position": [0, 0, 6], "active": false, "components": [{"type": "MeshRenderer", "m_mesh": "Cube"}]},
  {"name": "Meshless", "position": [0, 0, 7], "components": [{"type": "MeshRenderer"}]},
  {"name": "Road", "components": [{"type": "LineRenderer", "m_positions": [[0, 0, 0], [0, 0, 10]], "m_width": 3,
     "m_color": "#808080"}]}]})";

class RenderModel : public RenderTest::RenderFixture {
protected:
    // Reads the names in list order, so one comparison covers both which meshes were kept and how
    // they are sorted. It follows the renderer pointer of each draw, so call it before any of
    // those renderers is destroyed.
    std::vector<std::string> DrawnNames(const Engine::RenderFrame& frame) {
        std::vector<std::string> names;
        for (const auto& draw : frame.meshes) names.push_back(draw.renderer->Name());
        return names;
    }
};

TEST_F(RenderModel, AFrameListsWhatTheMainCameraSeesInCreationOrder) {
    ASSERT_NE(LoadSceneJson(kStage), nullptr);
    RenderWorld& render = RenderWorld::Of(GetWorld());
    // Two objects carry a camera. The tagged one is expected here even though the other has the
    // lower depth, so depth decides the sorting of Cameras() but not which camera is the main one.
    ASSERT_EQ(render.MainCamera(), &Get<Camera>("Main Camera"));
    EXPECT_EQ(Camera::Main(), &Get<Camera>("Main Camera"));
    ASSERT_EQ(render.Cameras().size(), 2u);
    EXPECT_EQ(render.Cameras().front(), &Get<Camera>("Other Camera"));  // lower depth first

    // Re-enabling moves nothing: the order is creation order, not enable order.
    Get<MeshRenderer>("Near").SetEnabled(false);
    Get<MeshRenderer>("Near").SetEnabled(true);

    const Engine::RenderFrame frame = render.BuildFrame();
    ASSERT_TRUE(frame.hasCamera);
    // Five objects have a MeshRenderer and two are drawn: Behind is out of view, Hidden is
    // inactive and Meshless has no mesh. Far sits 2 units off the axis at depth 40, where a 60
    // degree view reaches about 23 units up and down.
    EXPECT_EQ(DrawnNames(frame), (std::vector<std::string>{"Near", "Far"}));
    // The distance runs from the camera to the object's position, not to the nearest face of the
    // cube, which would give less than 5.
    EXPECT_NEAR(frame.meshes[0].distance, 5.0f, 1e-4f);
    ASSERT_EQ(frame.meshes[1].materials.size(), 1u);
    EXPECT_EQ(frame.meshes[1].materials[0]->GetColor(), Engine::Colors::Red);
    // Near names no materials, so its slot is filled with the shared default. Comparing addresses
    // shows that it is that very object and not an equal copy.
    EXPECT_EQ(frame.meshes[0].materials[0], &Engine::Material::Default());
    // glm matrices are indexed column first: column 3 holds the translation and row 2 is its z,
    // the 40 from the scene.
    EXPECT_FLOAT_EQ(frame.meshes[1].localToWorld[3][2], 40.0f);
    ASSERT_EQ(frame.lines.size(), 1u);
    // The scene gives a single m_width, which has to arrive at both ends of the line.
    EXPECT_FLOAT_EQ(frame.lines[0].startWidth, 3.0f);
    EXPECT_FLOAT_EQ(frame.lines[0].endWidth, 3.0f);
    EXPECT_EQ(frame.lines[0].points.back(), Vector3(0.0f, 0.0f, 10.0f));

    // Turned round, the camera sees only what was behind it.
    Get<Camera>("Main Camera").GetTransform().SetRotation(Engine::Euler(0.0f, 180.0f, 0.0f));
    // A half turn about y points the camera along -z. Behind at z -5 comes into view, while Near
    // and Far are now at its back.
    EXPECT_EQ(DrawnNames(render.BuildFrame()), (std::vector<std::string>{"Behind"}));

    Get<Camera>("Main Camera").SetEnabled(false);
    const Engine::RenderFrame blind = render.BuildFrame();
    // Other Camera is still enabled, but without the tag it does not take over, so the frame has
    // no camera and lists no meshes.
    EXPECT_FALSE(blind.hasCamera);
    EXPECT_TRUE(blind.meshes.empty());
}

TEST_F(RenderModel, DestroyedRenderersLeaveTheModel) {
    ASSERT_NE(LoadSceneJson(kStage), nullptr);
    Engine::Object::Destroy(Find("Near"));
    Step();
    EXPECT_EQ(DrawnNames(RenderWorld::Of(GetWorld()).BuildFrame()), (std::vector<std::string>{"Far"}));
}

TEST_F(RenderModel, CameraProjectsBetweenWorldViewportAndScreen) {
    auto& object = Create("Cam");
    object.GetTransform().SetPosition({0.0f, 2.0f, -10.0f});
    auto& camera = object.AddComponent<Camera>();
    // Aspect is width over height. Setting it here keeps the horizontal checks independent of the
    // size of the output.
    camera.SetAspect(0.5f);

    const Vector3 ahead = camera.WorldToViewportPoint({0.0f, 2.0f, 10.0f});
    // Viewport x and y run from 0 to 1 with 0.5 in the middle, and z is the depth in world units:
    // from z -10 to z 10 makes 20. The field of view is not set in this test, so the edge checks
    // below rest on a default of 60 degrees.
    EXPECT_NEAR(ahead.x, 0.5f, 1e-6f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-6f);
    EXPECT_NEAR(ahead.z, 20.0f, 1e-5f);
    // tan(30 deg) * 20 units up is the top edge of a 60 degree view.
    const float top = std::tan(glm::radians(30.0f)) * 20.0f;
    // tan(30 deg) is about 0.577, so the top edge lies 11.55 units above the axis at depth 20.
    // With an aspect of 0.5 the right edge lies at half of that, 5.77 units.
    EXPECT_NEAR(camera.WorldToViewportPoint({0.0f, 2.0f + top, 10.0f}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera.WorldToViewportPoint({top * 0.5f, 2.0f, 10.0f}).x, 1.0f, 1e-5f);
    EXPECT_LT(camera.WorldToViewportPoint({0.0f, 2.0f, -20.0f}).z, 0.0f);  // behind

    const Vector3 point{3.0f, -1.0f, 25.0f};
    // The way back needs the depth in z: without it a viewport position stands for a whole ray.
    // Here the depth is 35, from z -10 to z 25.
    const Vector3 back = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(point));
    EXPECT_NEAR(glm::length(back - point), 0.0f, 1e-4f);

    const Engine::Vector2 screen = camera.PixelSize();
    const Vector3 pixel = camera.WorldToScreenPoint(point);
    EXPECT_NEAR(glm::length(camera.ScreenToWorldPoint(pixel) - point), 0.0f, 1e-4f);
    // Half the pixel size is the centre of the screen, so the ray must run along the view axis. A
    // unit direction has a dot product of 1 with +z only when it is parallel to it.
    const Engine::Ray ray = camera.ScreenPointToRay(screen * 0.5f);
    EXPECT_NEAR(glm::dot(ray.direction, Vector3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-6f);

    // The projection agrees with the viewport mapping.
    const Engine::Vector4 clip = camera.ViewProjectionMatrix() * Engine::Vector4(point, 1.0f);
    const Vector3 viewport = camera.WorldToViewportPoint(point);
    // Dividing by w gives coordinates from -1 to 1, and adding 1 and halving maps them to 0 to 1.
    // Both axes use the same mapping, so y is not flipped.
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-5f);
}

// Linear fog is (distance - start) / (end - start), held between 0 and 1: 60 gives 40 / 80 = 0.5,
// while 10 and 200 fall outside and are clamped. Exponential is 1 - exp(-density * distance), with
// 0.02 * 50 = 1 in the exponent. The squared mode squares that product, so both modes agree at 50,
// and at 100 the exponent is 2 * 2 = 4.
TEST(RenderSettingsFog, AmountFollowsTheFormula) {
    struct Case {
        Engine::FogMode mode;
        float distance;
        float expected;
    };
    const Case cases[] = {
        {Engine::FogMode::Linear, 10.0f, 0.0f},
        {Engine::FogMode::Linear, 60.0f, 0.5f},
        {Engine::FogMode::Linear, 200.0f, 1.0f},
        {Engine::FogMode::Exponential, 50.0f, 1.0f - std::exp(-1.0f)},
        {Engine::FogMode::ExponentialSquared, 50.0f, 1.0f - std::exp(-1.0f)},
        {Engine::FogMode::ExponentialSquared, 100.0f, 1.0f - std::exp(-4.0f)},
    };
    for (const Case& c : cases) {
        Engine::RenderSettings settings;
        settings.fog = true;
        settings.fogMode = c.mode;
        settings.fogStartDistance = 20.0f;
        settings.fogEndDistance = 100.0f;
        settings.fogDensity = 0.02f;
        EXPECT_NEAR(settings.FogAmount(c.distance), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.distance;
        settings.fog = false;
        // With fog switched off the amount is exactly 0 in all three modes, whatever distances and
        // density are set.
        EXPECT_EQ(settings.FogAmount(c.distance), 0.0f);
    }
    Engine::RenderSettings half;
    half.fog = true;
    half.fogStartDistance = 0.0f;
    half.fogEndDistance = 10.0f;
    half.fogColor = Engine::Colors::White;
    // The mode is left at its default, which has to be linear for 5 of 10 units to give one half.
    // Alpha stays at 0.5; mixing it towards the 1 of white would have given 0.75.
    EXPECT_EQ(half.ApplyFog(Engine::Color(0.0f, 0.0f, 0.0f, 0.5f), 5.0f), Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(RenderModel, ASceneBringsItsRenderSettings) {
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"name": "Look", "components": [{"type": "SceneRenderSettings",
        "m_settings": {"fog": true, "fogColor": "#102030", "fogMode": "ExponentialSquared", "fogDensity": 0.05,
                       "skyColor": [0.1, 0.2, 0.3]}}]}]})"),
              nullptr);
    // No step or frame lies between the load and this read, so the component's settings must be in
    // force once the load returns.
    const Engine::RenderSettings& settings = RenderWorld::Of(GetWorld()).Settings();
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogMode, Engine::FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(settings.fogDensity, 0.05f);
    EXPECT_FLOAT_EQ(settings.skyColor.b, 0.3f);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 300.0f);  // untouched fields keep their defaults
}

// Paths are drawn only where a ribbon is attached: on its own object's path or on the
// one it names, and only while both are enabled.
TEST_F(RenderModel, PathRibbonsDrawTheirPathsWithTheirLook) {
    // Done before the load, because the scene below names path component types that have to be
    // known when it is read.
    Engine::RegisterPathTypes();
    ASSERT_NE(LoadSceneJson(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"id": 1, "name": "Road", "components": [
         {"type": "PathSpline", "m_controlPoints": [{"m_position": [0, 0, 0]}, {"m_position": [0, 0, 20]}]},
         {"type": "PathRibbonRenderer", "m_width": 9.2, "m_color": "#EDD9BD", "m_edgeWidth": 0.45,
          "m_edgeColor": [0.86, 0.45, 0.38]}]},
      {"id": 2, "name": "Bare path", "components": [
         {"type": "PathSpline", "m_controlPoints": [{"m_position": [5, 0, 0]}, {"m_position": [5, 0, 20]}]}]},
      {"name": "Track", "components": [{"type": "PathRibbonRenderer", "m_path": {"ref": 2, "component": "PathSpline"},
         "m_edgeWidth": 3}]},
      {"name": "Pathless", "components": [{"type": "PathRibbonRenderer"}]}]})"),
              nullptr);
    RenderWorld& render = RenderWorld::Of(GetWorld());
    // This list counts attached ribbons, including Pathless, which has nothing to draw. The
    // frame's list is the narrower one.
    ASSERT_EQ(render.PathRibbons().size(), 3u);

    Engine::RenderFrame frame = render.BuildFrame();
    ASSERT_EQ(frame.ribbons.size(), 2u) << "the ribbon without a path draws nothing";
    const Engine::RibbonDraw& road = frame.ribbons[0];
    // Road names no path, so the ribbon falls back to the spline on its own object. Track below
    // names object 2, which has no ribbon itself.
    EXPECT_EQ(road.path, Find("Road")->GetComponent<Engine::PathSpline>());
    EXPECT_FLOAT_EQ(road.width, 9.2f);
    EXPECT_FLOAT_EQ(road.edgeWidth, 0.45f);
    EXPECT_EQ(road.color, Engine::Color(237 / 255.0f, 217 / 255.0f, 189 / 255.0f, 1.0f));
    EXPECT_FLOAT_EQ(road.edgeColor.g, 0.45f);
    const Engine::RibbonDraw& track = frame.ribbons[1];
    EXPECT_EQ(track.path, Find("Bare path")->GetComponent<Engine::PathSpline>());
    // No m_width is given, so the default of 1 applies, and the requested stripe of 3 is cut down
    // to 0.5.
    EXPECT_FLOAT_EQ(track.width, 1.0f);
    EXPECT_FLOAT_EQ(track.edgeWidth, 0.5f) << "a stripe is at most half the width";

    // A disabled path, or ribbon, takes its ribbon out of the frame.
    Find("Road")->GetComponent<Engine::PathSpline>()->SetEnabled(false);
    Get<Engine::PathRibbonRenderer>("Track").SetEnabled(false);
    // The two ribbons drop out for different reasons: Road because its path is off, Track because
    // the ribbon itself is. Enabling Road's path again brings back just that one.
    EXPECT_TRUE(render.BuildFrame().ribbons.empty());
    Find("Road")->GetComponent<Engine::PathSpline>()->SetEnabled(true);
    ASSERT_EQ(render.BuildFrame().ribbons.size(), 1u);

    // Widths no ribbon can have read as none: nothing is drawn.
    auto& ribbon = Get<Engine::PathRibbonRenderer>("Road");
    // NaN fails ordinary comparisons, so it needs a check of its own besides the one for zero or
    // less. Track is still disabled here, so an empty list speaks for Road alone.
    for (const float width : {-2.0f, 0.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        ribbon.SetWidth(width);
        EXPECT_EQ(ribbon.Width(), 0.0f) << width;
        EXPECT_EQ(ribbon.EdgeWidth(), 0.0f) << width;
        EXPECT_TRUE(render.BuildFrame().ribbons.empty()) << width;
    }
    // A usable width comes back first, so that the zero edge width below stems from the NaN and
    // not from a ribbon without width.
    ribbon.SetWidth(4.0f);
    ribbon.SetEdgeWidth(std::nanf(""));
    EXPECT_EQ(ribbon.EdgeWidth(), 0.0f);

    // A destroyed path takes the ribbon that named it out too.
    Get<Engine::PathRibbonRenderer>("Track").SetEnabled(true);
    Engine::Object::Destroy(Find("Bare path"));
    Step();
    // Assigning a new frame replaces the list that road and track refer to, so neither reference
    // may be used from here on.
    frame = render.BuildFrame();
    ASSERT_EQ(frame.ribbons.size(), 1u);
    EXPECT_EQ(frame.ribbons[0].renderer, &ribbon);
}

}  // namespace
