#pragma once
// The render settings a scene brings: when it is enabled it copies m_settings into
// the world's render settings (RenderWorld::Settings), so the scene loaded last with
// one sets the look. Nothing is undone when it goes.
//
//   {"type": "SceneRenderSettings", "m_settings": {"fog": true, "fogColor": "#C0D0E0", ...}}

#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneRenderSettings : public Component {
public:
    const RenderSettings& Settings() const { return m_settings; }
    void SetSettings(const RenderSettings& settings) { m_settings = settings; }
    // Copies the settings into the world's now.
    void Apply();

    void OnEnable() override { Apply(); }

private:
    friend void RegisterRenderTypes();

    RenderSettings m_settings;
};

}  // namespace Engine
