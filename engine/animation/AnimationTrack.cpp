/*
 * Turns authored keys into one curve per keyed channel and samples those curves back into a
 * four-channel value. FromKeys sorts the keys, lets Tangents choose slopes from each key's
 * neighbours, applies explicit slopes over them and hands the curves to the constructor. Sample
 * then writes only the channels the track owns, so several tracks can fill one value.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace Engine {

namespace {

float Slope(const TrackKey& a, const TrackKey& b, int channel) {
    const float span = b.time - a.time;
    const auto at = static_cast<std::size_t>(channel);
    // Keys at the same time give slope 0 instead of a division by zero. From -300 at 0 s to 0 at
    // 0.4 s the slope is 300 / 0.4 = 750 per second.
    return span > 0.0f ? (b.value.at(at) - a.value.at(at)) / span : 0.0f;
}

// The in and out slopes the interpolation gives key `i` on `channel`.
std::pair<float, float> Tangents(const std::vector<TrackKey>& keys, std::size_t i, int channel,
                                 KeyInterpolation interpolation) {
    const bool hasPrevious = i > 0;
    const bool hasNext = i + 1 < keys.size();
    switch (interpolation) {
        case KeyInterpolation::Step:
            // The hold is expressed as an infinite out slope, which no finite segment could have.
            return {0.0f, std::numeric_limits<float>::infinity()};
        case KeyInterpolation::Linear:
            return {hasPrevious ? Slope(keys[i - 1], keys[i], channel) : 0.0f,
                    hasNext ? Slope(keys[i], keys[i + 1], channel) : 0.0f};
        case KeyInterpolation::Smooth: {
            if (!hasPrevious || !hasNext) return {0.0f, 0.0f};
            // The slope runs between the two neighbours and ignores the key's own value: with keys
            // (0, 0), (1, 3), (2, 4) the middle key gets 4 / 2 = 2 on both sides.
            const float slope = Slope(keys[i - 1], keys[i + 1], channel);
            return {slope, slope};
        }
    }
    return {0.0f, 0.0f};
}

}  // namespace

AnimationTrack::AnimationTrack(AnimationBinding binding, PropertyChannels channels, std::vector<AnimationCurve> curves)
    : m_binding(std::move(binding)), m_channels(channels), m_curves(std::move(curves)) {
    // Sample indexes a four-element array with firstChannel plus the curve index, so this bound
    // keeps it inside.
    assert(m_channels.channelCount >= 1 && m_channels.firstChannel + m_channels.channelCount <= 4 &&
           "a track keys one to four channels of its property");
    assert(static_cast<int>(m_curves.size()) == m_channels.channelCount && "a track needs one curve per channel");
}

AnimationTrack AnimationTrack::FromKeys(AnimationBinding binding, PropertyChannels channels, std::vector<TrackKey> keys,
                                        KeyInterpolation interpolation) {
    // Tangents needs time order to find neighbours. The stable sort keeps keys that share a time
    // in their authored order, so a jump stays the way round it was written.
    std::stable_sort(keys.begin(), keys.end(), [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; });
    std::vector<AnimationCurve> curves;
    curves.reserve(static_cast<std::size_t>(channels.channelCount));
    for (int channel = 0; channel < channels.channelCount; ++channel) {
        std::vector<Keyframe> frames;
        frames.reserve(keys.size());
        // Key values are packed from index 0 whatever the first channel is: a track on y alone has
        // its number in value[0], and Sample adds the offset.
        const auto at = static_cast<std::size_t>(channel);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto [in, out] = Tangents(keys, i, channel, interpolation);
            // Each side is replaced on its own, so a key with only an in slope keeps the
            // interpolation's out slope.
            if (keys[i].inTangent) in = keys[i].inTangent->at(at);
            if (keys[i].outTangent) out = keys[i].outTangent->at(at);
            frames.push_back({keys[i].time, keys[i].value.at(at), in, out});
        }
        curves.emplace_back(std::move(frames));
    }
    return AnimationTrack(std::move(binding), channels, std::move(curves));
}

float AnimationTrack::EndTime() const {
    float end = 0.0f;
    for (const AnimationCurve& curve : m_curves) {
        if (curve.Length() > 0) end = std::max(end, curve.Keys().back().time);
    }
    return end;
}

void AnimationTrack::Sample(float time, std::array<float, 4>& value) const {
    const auto first = static_cast<std::size_t>(m_channels.firstChannel);
    // With firstChannel 1 and one curve only value[1] changes; the other channels keep what the
    // caller put there.
    for (std::size_t i = 0; i < m_curves.size(); ++i) value.at(first + i) = m_curves[i].Evaluate(time);
}

}  // namespace Engine
