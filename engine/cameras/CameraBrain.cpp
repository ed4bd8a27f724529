/*
 * Turns the camera chosen by CameraSystem into one written pose per step. ManualUpdate first
 * settles which camera is live and whether a blend starts, then advances the blend and passes the
 * result to Write. Write alone sets m_output and m_hasOutput, which the next camera change reads
 * to decide whether it can blend and, if need be, from which pose.
 */
#include "engine/cameras/CameraBrain.h"

#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/math/MathUtils.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Engine {

float CameraBrain::Ease(float t) const {
    const float x = Clamp01(t);
    switch (m_blendStyle) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::Linear:
            return x;
        case CameraBlendStyle::EaseInOut:
            // At x = 0.25 this gives 0.0625 * 2.5 = 0.156, so the first quarter of the time covers
            // about a sixth of the way.
            return x * x * (3.0f - 2.0f * x);
    }
    return x;
}

float CameraBrain::BlendWeight() const {
    if (!m_blend) return 1.0f;
    return Ease(m_blend->duration > 0.0f ? m_blend->elapsed / m_blend->duration : 1.0f);
}

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCamera* best = CameraSystem::Of(GetWorld()).HighestPriorityCamera();
    VirtualCamera* previous = m_live.Get();
    if (best != previous) {
        const float duration = best && best->BlendIn() >= 0.0f ? best->BlendIn() : m_defaultBlend;
        if (best && m_hasOutput && m_blendStyle != CameraBlendStyle::Cut && duration > 0.0f) {
            Blend blend;
            if (!m_blend && previous) {
                blend.fromCamera = previous;
                blend.fromState = previous->State();
            } else {
                // Mid-blend, or the previous camera is gone: from what is on screen now.
                blend.fromState = m_output;
            }
            blend.duration = duration;
            m_blend = blend;
        } else {
            m_blend.reset();
        }
        // Set before the event is raised, so handlers asking for the active camera already get the
        // new one.
        m_live = best;
        m_cameraActivated.Raise(best, previous);
    }

    // Read again instead of reusing best, since a handler may have changed what is live.
    VirtualCamera* live = m_live.Get();
    if (!live) {
        m_blend.reset();
        return;
    }
    const CameraState target = live->State();
    if (!m_blend) {
        Write(target);
        return;
    }
    m_blend->elapsed += deltaTime;
    // Copied every step, so if the old camera disappears the blend goes on from its last pose
    // without a jump.
    if (const VirtualCamera* from = m_blend->fromCamera.Get()) m_blend->fromState = from->State();
    if (m_blend->elapsed >= m_blend->duration) {
        m_blend.reset();
        Write(target);
        return;
    }
    Write(CameraState::Blend(m_blend->fromState, target, Ease(m_blend->elapsed / m_blend->duration)));
}

void CameraBrain::Write(const CameraState& state) {
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    Camera* camera = m_camera.Get();
    if (!camera) {
        camera = GetComponent<Camera>();
        m_camera = camera;
    }
    if (camera) camera->SetFieldOfView(state.fieldOfView);
    m_output = state;
    m_hasOutput = true;
}

void CameraBrain::OnEnable() {
    CameraSystem::Of(GetWorld()).Add(*this);
}

void CameraBrain::OnDisable() {
    CameraSystem::Of(GetWorld()).Remove(*this);
}

}  // namespace Engine
