#pragma once
// One keyed property of a clip: which object (a path below the animated object) and
// which property channels, with one curve per channel over the clip's time.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {

// What a track drives: the property on the object at `path`, a '/'-separated chain of
// child names below the animated object ("" is the object itself).
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;

    bool operator==(const AnimationBinding&) const = default;
};

enum class KeyInterpolation {
    Linear,  // straight segments between keys
    Step,    // hold each key's value until the next key
    Smooth,  // smooth through every key, flat at the first and the last
};

// A key as authored: the time in seconds, the value of each keyed channel and, when
// given, explicit slopes that replace the interpolation's own at this key.
struct TrackKey {
    float time = 0.0f;
    std::array<float, 4> value{};
    std::optional<std::array<float, 4>> inTangent;
    std::optional<std::array<float, 4>> outTangent;
};

class AnimationTrack {
public:
    AnimationTrack(AnimationBinding binding, PropertyChannels channels, std::vector<AnimationCurve> curves);
    // Keys in any order; `channels.channelCount` values of each key are used.
    static AnimationTrack FromKeys(AnimationBinding binding, PropertyChannels channels, std::vector<TrackKey> keys,
                                   KeyInterpolation interpolation);

    const AnimationBinding& Binding() const { return m_binding; }
    int FirstChannel() const { return m_channels.firstChannel; }
    int ChannelCount() const { return m_channels.channelCount; }
    const std::vector<AnimationCurve>& Curves() const { return m_curves; }
    // The time of the last key (0 without keys).
    float EndTime() const;

    // Overwrites this track's channels of the authored value `value` at `time`.
    void Sample(float time, std::array<float, 4>& value) const;

private:
    AnimationBinding m_binding;
    PropertyChannels m_channels;
    std::vector<AnimationCurve> m_curves;  // one per keyed channel
};

}  // namespace Engine
