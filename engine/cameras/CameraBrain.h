#pragma once
// Sits on the main camera and shows the live virtual camera through it. Each frame,
// after every LateUpdate (and after the virtual cameras moved), it picks the live
// virtual camera: the enabled one with the highest priority, the one activated last
// on equal priorities. When that changes, it blends from the previous one (which keeps
// moving while the blend runs) to the new one over m_defaultBlend seconds, eased in and
// out; a change during a blend starts the new blend from the pose shown at that
// moment. It then writes the pose to its object's transform and the field of view to a
// Camera on the same object. The first live camera is cut to, not blended; with no
// virtual camera enabled the camera stays as it is.
//
// Content:
//   {"type": "CameraBrain", "m_defaultBlend": 2, "m_blendStyle": "EaseInOut", "m_ignoreTimeScale": false}

#include <optional>

#include "engine/cameras/CameraState.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;
class VirtualCamera;

enum class CameraBlendStyle {
    Cut,        // no blend
    Linear,     // constant speed
    EaseInOut,  // slow at both ends (smoothstep)
};

class CameraBrain : public Component {
public:
    float DefaultBlend() const { return m_defaultBlend; }
    void SetDefaultBlend(float seconds) { m_defaultBlend = seconds < 0.0f ? 0.0f : seconds; }
    CameraBlendStyle BlendStyle() const { return m_blendStyle; }
    void SetBlendStyle(CameraBlendStyle style) { m_blendStyle = style; }
    bool IgnoreTimeScale() const { return m_ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }

    // The live virtual camera (the target of a running blend), or null.
    VirtualCamera* ActiveVirtualCamera() const { return m_live.Get(); }
    bool IsBlending() const { return m_blend.has_value(); }
    // The eased weight of the live camera in a running blend (1 when not blending).
    float BlendWeight() const;
    // The virtual camera being blended from, or null (also when the blend started from a
    // pose rather than a camera).
    VirtualCamera* BlendingFrom() const { return m_blend ? m_blend->fromCamera.Get() : nullptr; }
    // The pose written last.
    const CameraState& OutputState() const { return m_output; }

    // Raised when the live camera changes: (new live camera, previous one or null).
    Event<VirtualCamera*, VirtualCamera*>& CameraActivated() { return m_cameraActivated; }

    // One step of `deltaTime` seconds: pick, blend, write (the camera system calls this
    // every frame with the scaled or real frame time).
    void ManualUpdate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterCameraTypes();

    struct Blend {
        Ref<VirtualCamera> fromCamera;  // followed live while it exists
        CameraState fromState;          // used once the camera is gone, or when none
        float elapsed = 0.0f;
        float duration = 0.0f;
    };

    float Ease(float t) const;
    void Write(const CameraState& state);

    float m_defaultBlend = 2.0f;
    CameraBlendStyle m_blendStyle = CameraBlendStyle::EaseInOut;
    bool m_ignoreTimeScale = false;

    Ref<VirtualCamera> m_live;
    std::optional<Blend> m_blend;
    CameraState m_output;
    bool m_hasOutput = false;
    // The Camera written to, found on the first write that had one.
    Ref<Camera> m_camera;
    Event<VirtualCamera*, VirtualCamera*> m_cameraActivated;
};

}  // namespace Engine
