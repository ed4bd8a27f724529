#pragma once
// Distance along a chain of Bezier segments, sampled densely so a distance can be
// turned back into (segment, curve parameter) and a point in space into the
// distance of the nearest place on the chain. Samples are at most about
// SAMPLE_SPACING apart along each segment's control polygon.
//
// The distance between samples is the arc length (Gauss-Legendre quadrature of the
// curve's speed), and between samples the curve parameter is interpolated with the
// speed at both ends (cubic Hermite), so equal distances are equal steps on the
// curve itself, not on a polyline through it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/paths/BezierCurve.h"

namespace Engine {

// A place on a chain: the segment and the curve parameter u in [0, 1] within it.
struct CurveLocation {
    std::size_t m_segment = 0;
    float m_u = 0.0f;
};

class ArcLengthTable {
public:
    static constexpr float SAMPLE_SPACING = 0.2f;
    static constexpr int MIN_SAMPLES_PER_SEGMENT = 16;
    static constexpr int MAX_SAMPLES_PER_SEGMENT = 512;

    ArcLengthTable() = default;
    explicit ArcLengthTable(const std::vector<BezierCurve>& segments);

    float Length() const { return m_length; }
    bool Empty() const { return m_samples.empty(); }

    // Where the chain is `distance` along (clamped to the chain).
    CurveLocation Locate(float distance) const;
    // The distance of the start of `segment` (the chain's length past the last one).
    float SegmentStartDistance(std::size_t segment) const;
    // The distance of the place nearest to `point`, refined on the real curves.
    float NearestDistance(const Vector3& point, const std::vector<BezierCurve>& segments) const;

private:
    // Each segment has samples from u = 0 to u = 1 inclusive, so a segment's end and
    // the next one's start share a distance.
    struct Sample {
        float m_distance;
        std::uint32_t m_segment;
        float m_u;
        float m_speed;  // |dPosition/du| here
        Vector3 m_position;
    };

    std::vector<Sample> m_samples;
    std::vector<float> m_segmentStarts;
    float m_length = 0.0f;
};

}  // namespace Engine
