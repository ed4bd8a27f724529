/*
 * Builds two scenes in code for drawing tests: a start screen made only of UI, and a stage with a
 * road, gates, items, trees, a runner, a camera and UI on top. Small helpers create the canvases,
 * elements, texts and meshes, and the two builders put them together. The returned structs point
 * at objects created in the world, so they are of use only while the world keeps those objects.
 * BuildSampleStage leaves the placing of runner and camera to AdvanceSampleStage, which callers
 * can then use to move the stage on.
 */
#include "tests/engine/desktop/SampleStage.h"

#include <cmath>
#include <memory>

#include "engine/paths/PathRegistration.h"
#include "engine/paths/PathSpline.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PathRibbonRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "engine/world/World.h"

namespace TestSupport {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

GameObject& MakeCanvas(Engine::World& world, const std::string& name) {
    GameObject& object = world.CreateGameObject(name);
    object.AddComponent<Engine::Canvas>();
    object.AddComponent<Engine::CanvasScaler>().SetReferenceResolution({1080.0f, 1920.0f});
    return object;
}

GameObject& MakeElement(Engine::World& world, GameObject& parent, const std::string& name,
                        const Engine::RectLayout& layout) {
    GameObject& object = world.CreateGameObject(name, &parent.GetTransform());
    object.AddComponent<Engine::RectTransform>().SetLayout(layout);
    return object;
}

// One point serves as both anchors and as the pivot, so the offset runs from a spot on the parent
// to the same spot on the element. With {0.5, 1} and position {0, -90}, the element's top edge
// hangs 90 units below the parent's top, centred.
Engine::RectLayout Anchored(Vector2 anchor, Vector2 size, Vector2 position) {
    Engine::RectLayout layout;
    layout.anchorMin = anchor;
    layout.anchorMax = anchor;
    layout.pivot = anchor;
    layout.sizeDelta = size;
    layout.anchoredPosition = position;
    return layout;
}

Engine::Text& AddText(GameObject& object, const std::string& text, int size, const Color& color,
                      const std::string& font = "") {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(Engine::TextAlignment::MiddleCenter);
    label.SetFont(font);
    return label;
}

// `position` is set in world space even when a parent is given, while `scale` is local. Each mesh
// gets its own material, so recolouring one does not touch another.
GameObject& MakeMesh(Engine::World& world, const std::string& name, Engine::PrimitiveType type, const Color& color,
                     const Vector3& position, const Vector3& scale, GameObject* parent = nullptr) {
    GameObject& object = world.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(type);
    renderer.SetSharedMaterial(std::make_shared<Engine::Material>(name, color));
    return object;
}

// A gate: two posts and a bar across, facing along the path.
GameObject& MakeGate(Engine::World& world, const std::string& name, const Color& color, const Vector3& centre,
                     const Engine::Quaternion& rotation) {
    GameObject& gate = world.CreateGameObject(name);
    gate.GetTransform().SetPositionAndRotation(centre, rotation);
    // The gate's sideways direction in the world. The parts are children of the gate but are
    // placed by world positions, so the offsets have to be turned by hand.
    const Vector3 right = rotation * Vector3(1.0f, 0.0f, 0.0f);
    // The measures fit together for a cube of side 1: posts centred 1.7 out and 0.35 wide end at
    // 1.875 on each side, which makes the bar's 3.75. The posts reach up to 2.8 and the bar starts
    // at 2.7, so they overlap and leave no gap.
    MakeMesh(world, name + " Left", Engine::PrimitiveType::Cube, color, centre - right * 1.7f + Vector3(0, 1.4f, 0),
             {0.35f, 2.8f, 0.35f}, &gate)
        .GetTransform()
        .SetRotation(rotation);
    MakeMesh(world, name + " Right", Engine::PrimitiveType::Cube, color, centre + right * 1.7f + Vector3(0, 1.4f, 0),
             {0.35f, 2.8f, 0.35f}, &gate)
        .GetTransform()
        .SetRotation(rotation);
    MakeMesh(world, name + " Top", Engine::PrimitiveType::Cube, color, centre + Vector3(0, 2.9f, 0),
             {3.75f, 0.4f, 0.35f}, &gate)
        .GetTransform()
        .SetRotation(rotation);
    return gate;
}

}  // namespace

// Covers the three groups of components that the builders here add: paths, rendering and UI.
void RegisterSampleTypes() {
    Engine::RegisterPathTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterUITypes();
}

StartScreen BuildStartScreen(Engine::World& world) {
    StartScreen screen;
    GameObject& canvas = MakeCanvas(world, "StartScreen");
    screen.canvas = &canvas;
    GameObject& backdrop = MakeElement(world, canvas, "Backdrop", Engine::RectLayout::Stretch());
    auto& image = backdrop.AddComponent<Engine::Image>();
    image.SetColor(kBackdropColor);
    image.SetRaycastTarget(true);

    // Sizes are in units of the 1080 by 1920 reference resolution. The title sits 420 above the
    // centre; the prompt's lower edge is 260 above the bottom.
    GameObject& title = MakeElement(world, canvas, "Title", Anchored({0.5f, 0.5f}, {900.0f, 240.0f}, {0.0f, 420.0f}));
    screen.title = &AddText(title, "lifepath", 150, Engine::Colors::White, "DejaVuSans-Bold");
    GameObject& prompt = MakeElement(world, canvas, "Prompt", Anchored({0.5f, 0.0f}, {900.0f, 140.0f}, {0.0f, 260.0f}));
    screen.prompt = &AddText(prompt, "Tap to start your life", 64, Color(1.0f, 1.0f, 1.0f, 0.9f));
    return screen;
}

SampleStage BuildSampleStage(Engine::World& world) {
    SampleStage stage;
    // A reference into the world's own settings, so the assignments below take effect there
    // directly.
    Engine::RenderSettings& settings = Engine::RenderWorld::Of(world).Settings();
    settings.fog = true;
    settings.fogMode = Engine::FogMode::Linear;
    settings.fogColor = {0.80f, 0.90f, 0.99f, 1.0f};
    settings.fogStartDistance = 35.0f;
    settings.fogEndDistance = 150.0f;
    settings.skyColor = {0.40f, 0.70f, 0.98f, 1.0f};
    settings.groundColor = {0.50f, 0.80f, 0.42f, 1.0f};
    settings.ambientLight = {0.55f, 0.55f, 0.60f, 1.0f};
    // Taken after the fields above are set, so the stage records the values the world was built
    // with.
    stage.settings = settings;

    Engine::PathSpline& path = Engine::PathSpline::Create(world, "Road");
    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(0, 0, 20), Vector3(6, 0, 45), Vector3(-4, 0, 75),
                                 Vector3(3, 0, 105), Vector3(0, 0, 140), Vector3(0, 0, 180)}) {
        path.AddControlPoint(point);
    }
    stage.path = &path;
    Engine::PathRibbonRenderer& road = path.GetGameObject().AddComponent<Engine::PathRibbonRenderer>();
    road.SetWidth(kRoadWidth);
    road.SetColor(kRoadColor);
    road.SetEdgeWidth(0.45f);
    road.SetEdgeColor(kRoadEdgeColor);
    stage.road = &road;

    // Gate pairs and item pairs along the road, trees beside it.
    const float length = path.Length();
    int pair = 0;
    // One pair every 24 metres, from 14 up to 10 before the road's end. A length of 185 would give
    // seven pairs, at 14, 38, 62, 86, 110, 134 and 158.
    for (float at = 14.0f; at < length - 10.0f; at += 24.0f, ++pair) {
        // The spline is sampled by relative position, so the distance in metres is converted
        // first; that keeps the spacing even in metres.
        const Engine::PathSample sample = path.GetSampleAtRelativePosition(path.DistanceToRelativePosition(at));
        const Vector3 right = sample.Right();
        const Engine::Quaternion rotation = sample.Rotation();
        // Good gates stand left of the centre line and evil ones right. At 2.0 from the middle and
        // 1.875 half width, the two leave 0.25 between them.
        GameObject& good = MakeGate(world, "GoodGate" + std::to_string(pair), kGoodGateColor,
                                    sample.m_position - right * 2.0f, rotation);
        MakeGate(world, "EvilGate" + std::to_string(pair), kEvilGateColor, sample.m_position + right * 2.0f, rotation);
        // Only the first pair's good gate is kept. It stands at 14 and the runner starts at 4, so
        // it is 10 metres ahead.
        if (pair == 0) stage.nearGate = &good;

        // Items lie 12 metres on, halfway to the next pair of gates, with good and bad on the same
        // sides as the gates.
        const Engine::PathSample itemAt = path.GetSampleAtRelativePosition(path.DistanceToRelativePosition(at + 12.0f));
        MakeMesh(world, "GoodItem" + std::to_string(pair), Engine::PrimitiveType::Sphere, {0.35f, 0.9f, 0.55f, 1.0f},
                 itemAt.m_position - itemAt.Right() * 2.0f + Vector3(0, 0.8f, 0), Vector3(0.9f));
        MakeMesh(world, "BadItem" + std::to_string(pair), Engine::PrimitiveType::Cube, {0.55f, 0.3f, 0.75f, 1.0f},
                 itemAt.m_position + itemAt.Right() * 2.0f + Vector3(0, 0.8f, 0), Vector3(0.8f));

        // The sign picks the side of the road: a trunk and a crown 8.5 metres to the left, then
        // the same to the right.
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 base = sample.m_position + right * side * 8.5f;
            MakeMesh(world, "Trunk", Engine::PrimitiveType::Cylinder, {0.55f, 0.38f, 0.25f, 1.0f},
                     base + Vector3(0, 0.8f, 0), {0.4f, 0.8f, 0.4f});
            MakeMesh(world, "Crown", Engine::PrimitiveType::Sphere, {0.30f, 0.68f, 0.35f, 1.0f},
                     base + Vector3(0, 2.4f, 0), Vector3(2.2f));
        }
    }

    // The runner, and the camera behind and above it.
    stage.runnerPosition = path.DistanceToRelativePosition(4.0f);
    // The origin is only a placeholder; AdvanceSampleStage below sets the real position.
    stage.runner =
        &MakeMesh(world, "Runner", Engine::PrimitiveType::Capsule, kRunnerColor, Vector3(0.0f), {0.8f, 0.8f, 0.8f});
    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag(std::string(Engine::Camera::kMainCameraTag));
    stage.camera = &cameraObject.AddComponent<Engine::Camera>();
    stage.camera->SetFieldOfView(60.0f);
    // The far plane at 200 lies beyond the fog's end at 150, so distant geometry has faded fully
    // into the fog before it is cut off.
    stage.camera->SetClipPlanes(0.3f, 200.0f);
    // Comes only after path, runner, camera and start position are set, because it uses all four.
    // Zero metres and zero time keep the runner at 4 metres, with no sway and no hop.
    AdvanceSampleStage(stage, 0.0f, 0.0f);

    // The UI over the play: the question box at the top and the morality bar under it.
    GameObject& canvas = MakeCanvas(world, "GameScreen");
    // The box hangs 90 units below the top and is 260 high, so it ends at 350. The morality bar
    // starts at 400, which leaves 50 between them.
    GameObject& box =
        MakeElement(world, canvas, "QuestionBox", Anchored({0.5f, 1.0f}, {960.0f, 260.0f}, {0.0f, -90.0f}));
    box.AddComponent<Engine::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.92f});
    GameObject& question = MakeElement(world, box, "Question", Engine::RectLayout::Stretch());
    stage.question = &AddText(question, "You find a lost wallet. What do you do?", 54, {0.15f, 0.17f, 0.25f, 1.0f});

    GameObject& bar =
        MakeElement(world, canvas, "MoralityBar", Anchored({0.5f, 1.0f}, {800.0f, 46.0f}, {0.0f, -400.0f}));
    bar.AddComponent<Engine::Image>().SetColor({0.1f, 0.1f, 0.15f, 0.45f});
    GameObject& fill = MakeElement(world, bar, "Fill", Engine::RectLayout::Stretch());
    stage.moralityFill = &fill.AddComponent<Engine::Image>();
    stage.moralityFill->SetColor({0.35f, 0.85f, 0.45f, 1.0f});
    // The fill amount counts for a filled image: the element itself still stretches over the whole
    // bar, and 0.65 shows 65 per cent of it.
    stage.moralityFill->SetType(Engine::ImageType::Filled);
    stage.moralityFill->SetFillAmount(0.65f);
    return stage;
}

// Moves the runner on by `metres`, then places runner and camera. `metres` is a step added to the
// stored position, while `time` is the absolute moment that sets the phase of sway and hop.
// Repeating a call with zero metres and the same time gives the same pose.
void AdvanceSampleStage(SampleStage& stage, float metres, float time) {
    Engine::PathSpline& path = *stage.path;
    // The step is added in metres, between two conversions, because the stored position is
    // relative: from 4 metres, a step of 6 leads to 10.
    const float distance = path.RelativePositionToDistance(stage.runnerPosition) + metres;
    stage.runnerPosition = path.DistanceToRelativePosition(distance);
    const Engine::PathSample at = path.GetSampleAtRelativePosition(stage.runnerPosition);
    // Swings up to 1.5 metres to either side, one full swing in about 4.8 seconds.
    const float sway = std::sin(time * 1.3f) * 1.5f;
    // The absolute value turns the sine into hops that do not dip below the base height: the
    // centre moves between 0.8 and 0.9, one hop about every 0.35 seconds.
    const Vector3 runner =
        at.m_position + at.Right() * sway + Vector3(0.0f, 0.8f + std::abs(std::sin(time * 9.0f)) * 0.1f, 0.0f);
    stage.runner->GetTransform().SetPositionAndRotation(runner, at.Rotation());

    Engine::Transform& camera = stage.camera->GetTransform();
    const Vector3 forward = at.m_tangent;
    // Follows the point on the path, not the runner's swayed position, so the runner moves
    // sideways in the picture while the camera keeps to the road.
    camera.SetPosition(at.m_position - forward * 8.0f + Vector3(0.0f, 5.5f, 0.0f));
    // Needs the new position set first, since the direction is taken from there. From 8 metres
    // behind and 5.5 up to a point 8 ahead, the view tilts down about 19 degrees on a level road.
    camera.LookAt(at.m_position + forward * 8.0f);
}

}  // namespace TestSupport
