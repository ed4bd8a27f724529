#pragma once
// Small scenes built in code for drawing tests and the desktop benchmark: a start
// screen (a backdrop, a title and a call to play) and a running stage as the runner's
// camera sees it (a curving road, gate pairs, items, trees, the runner, a question box
// and a morality bar over it).

#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
class Camera;
class GameObject;
class Image;
class PathRibbonRenderer;
class PathSpline;
class Text;
class World;
}  // namespace Engine

namespace TestSupport {

inline const Engine::Color kBackdropColor{0.16f, 0.55f, 0.85f, 1.0f};
inline const Engine::Color kGoodGateColor{0.22f, 0.56f, 1.0f, 1.0f};
inline const Engine::Color kEvilGateColor{1.0f, 0.32f, 0.30f, 1.0f};
inline const Engine::Color kRunnerColor{1.0f, 0.78f, 0.25f, 1.0f};
// The road: a ribbon along the path with a stripe along each border.
inline const Engine::Color kRoadColor{0.93f, 0.85f, 0.74f, 1.0f};
inline const Engine::Color kRoadEdgeColor{0.86f, 0.45f, 0.38f, 1.0f};
constexpr float kRoadWidth = 9.2f;

struct StartScreen {
    Engine::GameObject* canvas = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* prompt = nullptr;
};

struct SampleStage {
    Engine::Camera* camera = nullptr;
    Engine::PathSpline* path = nullptr;
    Engine::PathRibbonRenderer* road = nullptr;  // on the path's object
    Engine::GameObject* runner = nullptr;
    Engine::GameObject* nearGate = nullptr;  // the good gate of the first pair
    Engine::Text* question = nullptr;
    Engine::Image* moralityFill = nullptr;
    Engine::RenderSettings settings;
    // The relative position on the path the runner stands at.
    float runnerPosition = 0.0f;
};

// Registers the content types the scenes use (safe to call more than once).
void RegisterSampleTypes();

StartScreen BuildStartScreen(Engine::World& world);
SampleStage BuildSampleStage(Engine::World& world);
// Moves the runner (swaying and bobbing with `time`) and its camera `metres` further along the path.
void AdvanceSampleStage(SampleStage& stage, float metres, float time);

}  // namespace TestSupport
