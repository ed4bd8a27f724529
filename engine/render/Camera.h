#pragma once
// A view into the scene from its object's pose: a perspective projection with a
// vertical field of view, clip planes and a background. The game's view is the main
// camera, the enabled camera whose object is tagged "MainCamera" (the first one
// created when several are). A CameraBrain on the same object moves it to the live
// virtual camera's pose.
//
// Spaces: viewport points are (x, y) in 0..1 from the lower-left corner of the screen
// and z the distance in front of the camera in world units (negative behind it);
// screen points are the same in pixels of the pointer surface (InputSystem), origin
// lower-left. The projection is left-handed (+z forward) with depth in -1..1.
//
// Content:
//   {"type": "Camera", "m_fieldOfView": 60, "m_nearClipPlane": 0.3, "m_farClipPlane": 1000,
//    "m_clearFlags": "Skybox", "m_backgroundColor": "#1E2A40", "m_depth": 0}

#include <string_view>

#include "engine/math/MathTypes.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace Engine {

class World;

enum class CameraClearFlags {
    Skybox,      // the render settings' sky (and ground) colours
    SolidColor,  // m_backgroundColor
};

class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // The main camera of the active world (or of `world`), or null.
    static Camera* Main();
    static Camera* Main(World& world);

    float FieldOfView() const { return m_fieldOfView; }
    // Vertical, in degrees, kept within [1, 179].
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return m_nearClipPlane; }
    float FarClipPlane() const { return m_farClipPlane; }
    // Near is kept above 0.001 and far beyond near.
    void SetClipPlanes(float nearPlane, float farPlane);
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    const Color& BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    // Cameras draw in ascending depth.
    int Depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    // Width / height: the one set, else the screen's (1 when the screen has no size).
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_aspect = 0.0f; }
    // The screen in pixels (the pointer surface).
    Vector2 PixelSize() const;

    // World to camera space (+z forward), from the object's position and rotation.
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;
    Ray ScreenPointToRay(const Vector2& screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderTypes();

    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int m_depth = 0;
    float m_aspect = 0.0f;  // 0: the screen's
};

}  // namespace Engine
