#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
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
    std::vector<std::string> DrawnNames(const Engine::RenderFrame& frame) {
        std::vector<std::string> names;
        for (const auto& draw : frame.meshes) names.push_back(draw.renderer->Name());
        return names;
    }
};

TEST_F(RenderModel, AFrameListsWhatTheMainCameraSeesInCreationOrder) {
    ASSERT_NE(LoadSceneJson(kStage), nullptr);
    RenderWorld& render = RenderWorld::Of(GetWorld());
    ASSERT_EQ(render.MainCamera(), &Get<Camera>("Main Camera"));
    EXPECT_EQ(Camera::Main(), &Get<Camera>("Main Camera"));
    ASSERT_EQ(render.Cameras().size(), 2u);
    EXPECT_EQ(render.Cameras().front(), &Get<Camera>("Other Camera"));  // lower depth first

    // Re-enabling moves nothing: the order is creation order, not enable order.
    Get<MeshRenderer>("Near").SetEnabled(false);
    Get<MeshRenderer>("Near").SetEnabled(true);

    const Engine::RenderFrame frame = render.BuildFrame();
    ASSERT_TRUE(frame.hasCamera);
    EXPECT_EQ(DrawnNames(frame), (std::vector<std::string>{"Near", "Far"}));
    EXPECT_NEAR(frame.meshes[0].distance, 5.0f, 1e-4f);
    ASSERT_EQ(frame.meshes[1].materials.size(), 1u);
    EXPECT_EQ(frame.meshes[1].materials[0]->GetColor(), Engine::Colors::Red);
    EXPECT_EQ(frame.meshes[0].materials[0], &Engine::Material::Default());
    EXPECT_FLOAT_EQ(frame.meshes[1].localToWorld[3][2], 40.0f);
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_FLOAT_EQ(frame.lines[0].startWidth, 3.0f);
    EXPECT_FLOAT_EQ(frame.lines[0].endWidth, 3.0f);
    EXPECT_EQ(frame.lines[0].points.back(), Vector3(0.0f, 0.0f, 10.0f));

    // Turned round, the camera sees only what was behind it.
    Get<Camera>("Main Camera").GetTransform().SetRotation(Engine::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_EQ(DrawnNames(render.BuildFrame()), (std::vector<std::string>{"Behind"}));

    Get<Camera>("Main Camera").SetEnabled(false);
    const Engine::RenderFrame blind = render.BuildFrame();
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
    camera.SetAspect(0.5f);

    const Vector3 ahead = camera.WorldToViewportPoint({0.0f, 2.0f, 10.0f});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-6f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-6f);
    EXPECT_NEAR(ahead.z, 20.0f, 1e-5f);
    // tan(30 deg) * 20 units up is the top edge of a 60 degree view.
    const float top = std::tan(glm::radians(30.0f)) * 20.0f;
    EXPECT_NEAR(camera.WorldToViewportPoint({0.0f, 2.0f + top, 10.0f}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera.WorldToViewportPoint({top * 0.5f, 2.0f, 10.0f}).x, 1.0f, 1e-5f);
    EXPECT_LT(camera.WorldToViewportPoint({0.0f, 2.0f, -20.0f}).z, 0.0f);  // behind

    const Vector3 point{3.0f, -1.0f, 25.0f};
    const Vector3 back = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(point));
    EXPECT_NEAR(glm::length(back - point), 0.0f, 1e-4f);

    const Engine::Vector2 screen = camera.PixelSize();
    const Vector3 pixel = camera.WorldToScreenPoint(point);
    EXPECT_NEAR(glm::length(camera.ScreenToWorldPoint(pixel) - point), 0.0f, 1e-4f);
    const Engine::Ray ray = camera.ScreenPointToRay(screen * 0.5f);
    EXPECT_NEAR(glm::dot(ray.direction, Vector3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-6f);

    // The projection agrees with the viewport mapping.
    const Engine::Vector4 clip = camera.ViewProjectionMatrix() * Engine::Vector4(point, 1.0f);
    const Vector3 viewport = camera.WorldToViewportPoint(point);
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-5f);
}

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
        EXPECT_EQ(settings.FogAmount(c.distance), 0.0f);
    }
    Engine::RenderSettings half;
    half.fog = true;
    half.fogStartDistance = 0.0f;
    half.fogEndDistance = 10.0f;
    half.fogColor = Engine::Colors::White;
    EXPECT_EQ(half.ApplyFog(Engine::Color(0.0f, 0.0f, 0.0f, 0.5f), 5.0f), Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(RenderModel, ASceneBringsItsRenderSettings) {
    ASSERT_NE(LoadSceneJson(R"({"objects": [{"name": "Look", "components": [{"type": "SceneRenderSettings",
        "m_settings": {"fog": true, "fogColor": "#102030", "fogMode": "ExponentialSquared", "fogDensity": 0.05,
                       "skyColor": [0.1, 0.2, 0.3]}}]}]})"),
              nullptr);
    const Engine::RenderSettings& settings = RenderWorld::Of(GetWorld()).Settings();
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogMode, Engine::FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(settings.fogDensity, 0.05f);
    EXPECT_FLOAT_EQ(settings.skyColor.b, 0.3f);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 300.0f);  // untouched fields keep their defaults
}

}  // namespace
