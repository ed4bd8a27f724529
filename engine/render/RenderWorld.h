#pragma once
// The world's render model: the render settings, and the enabled mesh renderers, line
// renderers, path ribbons and cameras, which add and remove themselves as they are enabled and
// disabled. A backend asks for each frame with BuildFrame(); headless nothing asks
// and the model stays data. Made the first time it is asked for.
//
// Order is deterministic: renderers and lines in creation order, cameras by depth and
// then creation order, whatever order they were enabled in.

#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Ref.h"
#include "engine/world/WorldSystem.h"

namespace Engine {

class Camera;
class LineRenderer;
class MeshRenderer;
class PathRibbonRenderer;
class World;

class RenderWorld final : public WorldSystem {
public:
    static RenderWorld& Of(World& world);

    RenderSettings& Settings() { return m_settings; }
    const RenderSettings& Settings() const { return m_settings; }
    void SetSettings(const RenderSettings& settings) { m_settings = settings; }

    // Enabled components on active objects, in the order above.
    std::vector<MeshRenderer*> MeshRenderers() const;
    std::vector<LineRenderer*> LineRenderers() const;
    std::vector<PathRibbonRenderer*> PathRibbons() const;
    std::vector<Camera*> Cameras() const;
    // See Camera::Main.
    Camera* MainCamera() const;

    // The frame from the main camera at its aspect; without one, hasCamera is false
    // and only the settings are filled.
    RenderFrame BuildFrame() const;
    // The frame from `camera` at `aspect` (width / height): visible mesh renderers whose
    // world bounds touch the view, and every visible line renderer and path ribbon.
    RenderFrame BuildFrame(const Camera& camera, float aspect) const;

    // Called by the components as they are enabled and disabled.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(LineRenderer& renderer);
    void Remove(LineRenderer& renderer);
    void Add(PathRibbonRenderer& ribbon);
    void Remove(PathRibbonRenderer& ribbon);
    void Add(Camera& camera);
    void Remove(Camera& camera);

private:
    RenderSettings m_settings;
    std::vector<Ref<MeshRenderer>> m_meshRenderers;
    std::vector<Ref<LineRenderer>> m_lineRenderers;
    std::vector<Ref<PathRibbonRenderer>> m_pathRibbons;
    std::vector<Ref<Camera>> m_cameras;
};

}  // namespace Engine
