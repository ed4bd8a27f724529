#pragma once
// One frame of the render model as a camera sees it, for a backend to draw: the
// camera's view, the render settings, the visible meshes, lines and path ribbons. Built by
// RenderWorld::BuildFrame; every pointer in it stays valid until the world's next
// destruction step (the end of the next Tick), so draw it before ticking again.

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;
class PathRibbonRenderer;
class PathSpline;

struct CameraView {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspect = 1.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
};

struct MeshDraw {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    Matrix4 localToWorld{1.0f};
    // One per sub-mesh of the mesh, never null (Material::Default() where a slot is empty).
    std::vector<const Material*> materials;
    // From the camera to the centre of the world bounds, for back-to-front sorting.
    float distance = 0.0f;
};

struct LineDraw {
    const LineRenderer* renderer = nullptr;
    std::vector<Vector3> points;  // world space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color{1.0f};
    bool loop = false;
};

// A ribbon along a path, for the backend to sample along the path's length.
struct RibbonDraw {
    const PathRibbonRenderer* renderer = nullptr;
    const PathSpline* path = nullptr;
    float width = 1.0f;      // the whole width across the path
    float edgeWidth = 0.0f;  // each border stripe, inside the width
    Color color{1.0f};
    Color edgeColor{1.0f};
};

struct RenderFrame {
    bool hasCamera = false;  // false: no camera to draw from (draw nothing but the UI)
    CameraView camera;
    RenderSettings settings;
    // Visible renderers inside the camera's view, in creation order.
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<RibbonDraw> ribbons;
};

}  // namespace Engine
