/*
 * Works out how much fog lies over a point at a given distance and blends a colour towards the fog
 * colour by that amount.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float RenderSettings::FogAmount(float distance) const {
    if (!fog) return 0.0f;
    const float d = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // With start and end both 50 the division below would be by zero, so the fog becomes a
            // hard edge: 0 at 49, 1 at 50.
            if (span <= 0.0f) return d >= fogEndDistance ? 1.0f : 0.0f;
            return std::clamp((d - fogStartDistance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential:
            return 1.0f - std::exp(-fogDensity * d);
        case FogMode::ExponentialSquared: {
            const float x = fogDensity * d;
            return 1.0f - std::exp(-x * x);
        }
    }
    return 0.0f;
}

Color RenderSettings::ApplyFog(const Color& color, float distance) const {
    const float amount = FogAmount(distance);
    // A red of 1 under fog red 0.5 with amount 0.25 gives 0.875.
    return {color.r + (fogColor.r - color.r) * amount, color.g + (fogColor.g - color.g) * amount,
            color.b + (fogColor.b - color.b) * amount, color.a};
}

}  // namespace Engine
