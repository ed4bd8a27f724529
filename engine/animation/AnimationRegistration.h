#pragma once
// Registers the Animator and controller files with the content registry. Safe to call
// more than once; the app and tests call it (with RegisterUITypes, for the UI
// properties clips key) before loading content.
//
//   {"type": "Animator", "m_controller": {"resource": "Animations/Runner"}, "m_speed": 1,
//    "m_updateMode": "UnscaledTime", "m_keepStateOnDisable": false}
//
// m_controller takes a controller file by resource path or an inline controller (see
// AnimationControllerAsset.h and AnimationControllerReader.h for the form).

namespace Engine {

void RegisterAnimationTypes();

}  // namespace Engine
