/*
 * Keeps lists of the render components that have added themselves and turns them into a
 * RenderFrame on request. BuildFrame picks the main camera, derives its matrices, culls the mesh
 * renderers against the resulting frustum and gathers the lines and ribbons. The settings are
 * copied into the frame, but renderers, meshes, materials and paths are only pointed to, so those
 * objects must outlive the frame's use.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PathRibbonRenderer.h"
#include "engine/scene/RefList.h"
#include "engine/world/World.h"

namespace Engine {

// The world owns the system; the reference is to that one instance, so later calls return the same
// lists and settings.
RenderWorld& RenderWorld::Of(World& world) {
    if (RenderWorld* system = world.GetSystem<RenderWorld>()) return *system;
    return world.AddSystem(std::make_unique<RenderWorld>());
}

std::vector<MeshRenderer*> RenderWorld::MeshRenderers() const {
    return RefList::Enabled(m_meshRenderers);
}

std::vector<LineRenderer*> RenderWorld::LineRenderers() const {
    return RefList::Enabled(m_lineRenderers);
}

std::vector<PathRibbonRenderer*> RenderWorld::PathRibbons() const {
    return RefList::Enabled(m_pathRibbons);
}

std::vector<Camera*> RenderWorld::Cameras() const {
    std::vector<Camera*> cameras = RefList::Enabled(m_cameras);
    // The sort has to be stable: cameras of equal depth keep the order they have in the list,
    // which a plain sort could shuffle.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

// Depth plays no part here: the first enabled camera with the tag wins, in list order.
Camera* RenderWorld::MainCamera() const {
    for (Camera* camera : RefList::Enabled(m_cameras)) {
        if (camera->CompareTag(Camera::kMainCameraTag)) return camera;
    }
    return nullptr;
}

RenderFrame RenderWorld::BuildFrame() const {
    if (const Camera* camera = MainCamera()) return BuildFrame(*camera, camera->Aspect());
    RenderFrame frame;
    frame.settings = m_settings;
    return frame;
}

RenderFrame RenderWorld::BuildFrame(const Camera& camera, float aspect) const {
    RenderFrame frame;
    frame.hasCamera = true;
    frame.settings = m_settings;

    CameraView& view = frame.camera;
    const Transform& transform = camera.GetTransform();
    view.position = transform.Position();
    view.rotation = transform.Rotation();
    view.fieldOfView = camera.FieldOfView();
    view.nearClipPlane = camera.NearClipPlane();
    view.farClipPlane = camera.FarClipPlane();
    // A zero or negative aspect, as from a window with no height or width, would break the
    // projection, so it falls back to square.
    view.aspect = aspect > 0.0f ? aspect : 1.0f;
    view.clearFlags = camera.ClearFlags();
    view.backgroundColor = camera.BackgroundColor();
    view.view = camera.WorldToCameraMatrix();
    // Left-handed, looking along +z, with clip depth from -1 to 1. A backend whose clip depth runs
    // from 0 to 1 has to convert it.
    view.projection =
        glm::perspectiveLH_NO(glm::radians(view.fieldOfView), view.aspect, view.nearClipPlane, view.farClipPlane);
    // Matrices apply right to left: world to camera first, then camera to clip space.
    view.viewProjection = view.projection * view.view;

    const Frustum frustum(view.viewProjection);
    for (const MeshRenderer* renderer : MeshRenderers()) {
        if (!renderer->Visible()) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (!frustum.Intersects(bounds)) continue;
        MeshDraw draw;
        draw.renderer = renderer;
        // The raw pointer is used just below, so this relies on Visible() being false for a
        // renderer that has no mesh.
        draw.mesh = renderer->GetMesh().get();
        draw.localToWorld = renderer->GetTransform().LocalToWorldMatrix();
        const std::size_t subMeshes = draw.mesh->SubMeshCount();
        draw.materials.reserve(subMeshes);
        for (std::size_t slot = 0; slot < subMeshes; ++slot) draw.materials.push_back(&renderer->DrawnMaterial(slot));
        // Measured to the centre of the bounds, not the object's origin: a camera at (0, 0, 0) and
        // a centre at (3, 0, 4) give 5.
        draw.distance = glm::length(bounds.Center() - view.position);
        frame.meshes.push_back(std::move(draw));
    }
    for (const LineRenderer* line : LineRenderers()) {
        if (!line->Visible()) continue;
        // Lines and ribbons skip the frustum test. The values fill the struct in member order, so
        // swapping two floats there would compile and silently mix up the widths.
        frame.lines.push_back(
            {line, line->WorldPositions(), line->Width(), line->EndWidth(), line->GetColor(), line->Loop()});
    }
    for (const PathRibbonRenderer* ribbon : PathRibbons()) {
        if (!ribbon->Visible()) continue;
        frame.ribbons.push_back(
            {ribbon, ribbon->Path(), ribbon->Width(), ribbon->EdgeWidth(), ribbon->GetColor(), ribbon->EdgeColor()});
    }
    return frame;
}

void RenderWorld::Add(MeshRenderer& renderer) {
    RefList::AddOnce(m_meshRenderers, renderer);
}
void RenderWorld::Remove(MeshRenderer& renderer) {
    RefList::Remove(m_meshRenderers, renderer);
}
void RenderWorld::Add(LineRenderer& renderer) {
    RefList::AddOnce(m_lineRenderers, renderer);
}
void RenderWorld::Remove(LineRenderer& renderer) {
    RefList::Remove(m_lineRenderers, renderer);
}
void RenderWorld::Add(PathRibbonRenderer& ribbon) {
    RefList::AddOnce(m_pathRibbons, ribbon);
}
void RenderWorld::Remove(PathRibbonRenderer& ribbon) {
    RefList::Remove(m_pathRibbons, ribbon);
}
void RenderWorld::Add(Camera& camera) {
    RefList::AddOnce(m_cameras, camera);
}
void RenderWorld::Remove(Camera& camera) {
    RefList::Remove(m_cameras, camera);
}

}  // namespace Engine
