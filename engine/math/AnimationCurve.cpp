/*
 * Keeps keyframes sorted by time and finds a value by a binary search for the two keys around the
 * asked time, then blends between them. The search relies on that order, so the constructor and
 * AddKey both keep it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace Engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // Stable, so keys that share a time stay in the order given; strictly inside the curve, the
    // last of them supplies the value at that time.
    std::stable_sort(m_keys.begin(), m_keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key, EarlierThan);
    return static_cast<std::size_t>(std::distance(m_keys.begin(), m_keys.insert(at, key)));
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    // Written as negations so that NaN lands on the first key.
    if (!(time > first.time)) return first.value;
    if (!(time < last.time)) return last.value;

    // first.time < time < last.time: the segment's right key exists and is not the first.
    const auto right =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *std::prev(right);

    // Has to come before the blend, where an infinite tangent would make the result infinite or
    // NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float span = k1.time - k0.time;  // > 0: k0.time <= time < k1.time
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, so span rescales them. Keys (0, 0)
    // and (2, 10) with outTangent 4 and inTangent 0 give, at time 1, s = 0.5 and 0.125 * 2 * 4 +
    // 0.5 * 10 = 6.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace Engine
