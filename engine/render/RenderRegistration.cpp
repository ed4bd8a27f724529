/*
 * Ties the names used in content to the enum values and data members they stand for. One function
 * hands everything to the content registry: the enumerations first, then the records, then the
 * components. That order puts FogMode ahead of RenderSettings, which has a field of that type, and
 * RenderSettings ahead of SceneRenderSettings, which holds a whole record.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/paths/PathSpline.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PathRibbonRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderSettings.h"

namespace Engine {

// The compiler checks each member pointer but not the string beside it. Renaming a member only
// means changing its pointer here, while changing a string breaks content written with the old
// key.
void RegisterRenderTypes() {
    // The spellings are those PrimitiveFromName takes, so a new primitive needs an entry here as
    // well as in that lookup.
    RegisterEnum<PrimitiveType>("PrimitiveType", {{"Cube", PrimitiveType::Cube},
                                                  {"Sphere", PrimitiveType::Sphere},
                                                  {"Capsule", PrimitiveType::Capsule},
                                                  {"Cylinder", PrimitiveType::Cylinder},
                                                  {"Plane", PrimitiveType::Plane},
                                                  {"Quad", PrimitiveType::Quad}});
    // Content gives the mode by word, so the numbers 1 to 3 behind FogMode do not show up in it.
    RegisterEnum<FogMode>("FogMode", {{"Linear", FogMode::Linear},
                                      {"Exponential", FogMode::Exponential},
                                      {"ExponentialSquared", FogMode::ExponentialSquared}});
    RegisterEnum<CameraClearFlags>(
        "CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor}});
    RegisterEnum<MaterialPropertyType>(
        "MaterialPropertyType", {{"Color", MaterialPropertyType::Color}, {"Float", MaterialPropertyType::Float}});

    RegisterRecord<Material>("Material")
        .Field("name", &Material::m_name)
        .Field("color", &Material::m_color)
        .Field("colors", &Material::m_colors)
        .Field("floats", &Material::m_floats)
        .Field("transparent", &Material::m_transparent);
    // Every member of RenderSettings has a line here, under its own name. A member added to the
    // struct stays at its default in loaded content until it gets one too.
    RegisterRecord<RenderSettings>("RenderSettings")
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("skyColor", &RenderSettings::skyColor)
        .Field("groundColor", &RenderSettings::groundColor)
        .Field("sunDirection", &RenderSettings::sunDirection)
        .Field("sunColor", &RenderSettings::sunColor)
        .Field("sunIntensity", &RenderSettings::sunIntensity);

    RegisterComponent<MeshRenderer>("MeshRenderer")
        .Field("m_mesh", &MeshRenderer::m_mesh)
        .Field("m_materials", &MeshRenderer::m_materials);
    RegisterComponent<LineRenderer>("LineRenderer")
        .Field("m_positions", &LineRenderer::m_positions)
        .Field("m_width", &LineRenderer::m_width)
        .Field("m_endWidth", &LineRenderer::m_endWidth)
        .Field("m_color", &LineRenderer::m_color)
        .Field("m_loop", &LineRenderer::m_loop)
        .Field("m_useWorldSpace", &LineRenderer::m_useWorldSpace);
    RegisterComponent<PathRibbonRenderer>("PathRibbonRenderer")
        .Field("m_path", &PathRibbonRenderer::m_path)
        .Field("m_width", &PathRibbonRenderer::m_width)
        .Field("m_color", &PathRibbonRenderer::m_color)
        .Field("m_edgeWidth", &PathRibbonRenderer::m_edgeWidth)
        .Field("m_edgeColor", &PathRibbonRenderer::m_edgeColor);
    // The aspect is not among the fields: a frame takes it from the camera's Aspect() or from the
    // caller of BuildFrame.
    RegisterComponent<Camera>("Camera")
        .Field("m_fieldOfView", &Camera::m_fieldOfView)
        .Field("m_nearClipPlane", &Camera::m_nearClipPlane)
        .Field("m_farClipPlane", &Camera::m_farClipPlane)
        .Field("m_clearFlags", &Camera::m_clearFlags)
        .Field("m_backgroundColor", &Camera::m_backgroundColor)
        .Field("m_depth", &Camera::m_depth);
    // SceneRenderSettings declares this function a friend, which is what lets it name the private
    // m_settings.
    RegisterComponent<SceneRenderSettings>("SceneRenderSettings").Field("m_settings", &SceneRenderSettings::m_settings);
}

}  // namespace Engine
