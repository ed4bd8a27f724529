#pragma once
// The look of the world around the objects: fog, ambient light, the sky and ground
// colours a backend clears to, and one directional sun light. One record per world
// (RenderWorld::Settings); timelines' fog tracks write it, and a scene can bring its
// own with a SceneRenderSettings component.
//
// Fog formulas (distance d from the camera), as the amount of fog colour in 0..1:
//   Linear              (d - start) / (end - start), limited to [0, 1]
//   Exponential         1 - exp(-density * d)
//   ExponentialSquared  1 - exp(-(density * d)^2)
//
// Content (a record, e.g. in SceneRenderSettings' m_settings):
//   {"fog": true, "fogColor": "#B0C8E0", "fogMode": "Linear", "fogDensity": 0.01,
//    "fogStartDistance": 20, "fogEndDistance": 120, "ambientLight": [0.4, 0.4, 0.45],
//    "skyColor": "#87BFF2", "groundColor": "#6E8C50", "sunDirection": [-0.3, -1, 0.5],
//    "sunColor": [1, 0.96, 0.9], "sunIntensity": 1}

#include "engine/math/MathTypes.h"

namespace Engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    Color skyColor{0.53f, 0.75f, 0.95f, 1.0f};
    Color groundColor{0.43f, 0.55f, 0.31f, 1.0f};
    // The direction the sun's light travels (need not be unit length).
    Vector3 sunDirection{-0.3f, -1.0f, 0.5f};
    Color sunColor{1.0f, 0.96f, 0.9f, 1.0f};
    float sunIntensity = 1.0f;

    // How much fog covers a point `distance` away: 0 (none, also with fog off) .. 1.
    float FogAmount(float distance) const;
    // `color` seen through the fog at `distance` (alpha kept).
    Color ApplyFog(const Color& color, float distance) const;
};

}  // namespace Engine
