/*
 * Ties the names used in content to the enumerators and private fields of the camera components.
 * Both classes declare the function a friend, which is what lets it take pointers to their private
 * members. State that belongs to a running scene, such as the activation order, the snap flag and
 * the current blend, is not registered.
 */
#include "engine/cameras/CameraRegistration.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"

namespace Engine {

void RegisterCameraTypes() {
    // These strings are what content spells out, so renaming one breaks the content that uses it,
    // even if the C++ enumerator keeps its name.
    RegisterEnum<FollowSpace>("FollowSpace", {{"World", FollowSpace::World},
                                              {"TargetHeading", FollowSpace::TargetHeading},
                                              {"Target", FollowSpace::Target}});
    RegisterEnum<CameraBlendStyle>("CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut},
                                                        {"Linear", CameraBlendStyle::Linear},
                                                        {"EaseInOut", CameraBlendStyle::EaseInOut}});
    RegisterComponent<VirtualCamera>("VirtualCamera")
        .Field("m_priority", &VirtualCamera::m_priority)
        .Field("m_follow", &VirtualCamera::m_follow)
        .Field("m_lookAt", &VirtualCamera::m_lookAt)
        .Field("m_followOffset", &VirtualCamera::m_followOffset)
        .Field("m_followSpace", &VirtualCamera::m_followSpace)
        .Field("m_lookAtOffset", &VirtualCamera::m_lookAtOffset)
        .Field("m_damping", &VirtualCamera::m_damping)
        .Field("m_lookAtDamping", &VirtualCamera::m_lookAtDamping)
        .Field("m_fieldOfView", &VirtualCamera::m_fieldOfView)
        .Field("m_blendIn", &VirtualCamera::m_blendIn);
    RegisterComponent<CameraBrain>("CameraBrain")
        .Field("m_defaultBlend", &CameraBrain::m_defaultBlend)
        .Field("m_blendStyle", &CameraBrain::m_blendStyle)
        .Field("m_ignoreTimeScale", &CameraBrain::m_ignoreTimeScale);
}

}  // namespace Engine
