#pragma once
// Registers the render model with the content registry: MeshRenderer, LineRenderer,
// PathRibbonRenderer, Camera, SceneRenderSettings, the RenderSettings record, material
// resources ("Material", see MaterialContent.h) and the enumerations PrimitiveType,
// FogMode, CameraClearFlags and MaterialPropertyType. Safe to call more than once; the app and
// tests call it before loading content. Field forms are in each component's header.

namespace Engine {

void RegisterRenderTypes();

}  // namespace Engine
