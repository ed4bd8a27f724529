#pragma once
// Registers VirtualCamera and CameraBrain (and the enumerations FollowSpace and
// CameraBlendStyle) with the content registry. Safe to call more than once; call it
// with RegisterRenderTypes() before loading content. Field forms are in each header.

namespace Engine {

void RegisterCameraTypes();

}  // namespace Engine
