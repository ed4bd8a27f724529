#pragma once
// An editor-authored curve: keyframes of (time, value, in-tangent, out-tangent),
// evaluated as cubic Hermite segments between neighbouring keys. Before the first
// key the curve holds the first value, after the last key the last value. An
// infinite tangent on either side of a segment makes it a step that holds the
// left key's value until the next key.

#include <cstddef>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key (value per unit of time)
    float outTangent = 0.0f;  // slope leaving this key

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Inserts after any key with the same time; returns the new key's index.
    std::size_t AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    std::size_t Length() const { return m_keys.size(); }

    // The curve's value at `time`; 0 for a curve without keys. A NaN time reads
    // as before the first key.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace Engine
