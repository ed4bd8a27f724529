#include "engine/paths/ArcLengthTable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Engine {
namespace {

int SamplesFor(const BezierCurve& curve) {
    const float wanted = std::ceil(curve.PolygonLength() / ArcLengthTable::SAMPLE_SPACING);
    // A curve too long for a float (points beyond 1e19 or so) has no length to sample.
    if (!std::isfinite(wanted)) return ArcLengthTable::MIN_SAMPLES_PER_SEGMENT;
    return static_cast<int>(std::clamp(wanted, static_cast<float>(ArcLengthTable::MIN_SAMPLES_PER_SEGMENT),
                                       static_cast<float>(ArcLengthTable::MAX_SAMPLES_PER_SEGMENT)));
}

// Length of the curve between two parameters: five-point Gauss-Legendre quadrature
// of its speed, exact for pieces far longer than the table uses.
double ArcLength(const BezierCurve& curve, float u0, float u1) {
    static constexpr double NODES[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                        0.9061798459386640};
    static constexpr double WEIGHTS[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                          0.2369268850561891, 0.2369268850561891};
    const double half = 0.5 * (static_cast<double>(u1) - u0);
    const double middle = 0.5 * (static_cast<double>(u1) + u0);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += WEIGHTS[i] * glm::length(curve.Derivative(static_cast<float>(middle + half * NODES[i])));
    return sum * half;
}

}  // namespace

ArcLengthTable::ArcLengthTable(const std::vector<BezierCurve>& segments) {
    if (segments.empty()) return;
    double distance = 0.0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const BezierCurve& curve = segments[s];
        const int count = SamplesFor(curve);
        m_segmentStarts.push_back(static_cast<float>(distance));
        float previousU = 0.0f;
        for (int j = 0; j <= count; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(count);
            if (j > 0) distance += ArcLength(curve, previousU, u);
            previousU = u;
            m_samples.push_back({static_cast<float>(distance), static_cast<std::uint32_t>(s), u,
                                 glm::length(curve.Derivative(u)), curve.Evaluate(u)});
        }
    }
    m_length = static_cast<float>(distance);
}

CurveLocation ArcLengthTable::Locate(float distance) const {
    if (m_samples.empty()) return {};
    if (!(distance > 0.0f)) return {0, 0.0f};  // also catches NaN
    if (distance >= m_length) return {m_samples.back().m_segment, 1.0f};

    // a: the last sample at or below the distance; b: the first beyond it. Shared
    // distances at segment joins put a at the later segment's start, so a and b
    // always lie on the same segment.
    const auto after = std::upper_bound(m_samples.begin(), m_samples.end(), distance,
                                        [](float d, const Sample& sample) { return d < sample.m_distance; });
    const Sample& b = *after;
    const Sample& a = *std::prev(after);
    const float span = b.m_distance - a.m_distance;
    const float du = b.m_u - a.m_u;
    const float t = (distance - a.m_distance) / span;
    // Slopes of the normalised parameter against the normalised distance; about 1 on
    // a smooth piece. Outside the monotone range (a cusp, a zero handle) stay linear.
    float slopeA = a.m_speed > 0.0f ? span / (du * a.m_speed) : 0.0f;
    float slopeB = b.m_speed > 0.0f ? span / (du * b.m_speed) : 0.0f;
    if (!(slopeA > 0.0f && slopeB > 0.0f && slopeA * slopeA + slopeB * slopeB <= 9.0f)) slopeA = slopeB = 1.0f;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float v = (t3 - 2.0f * t2 + t) * slopeA + (-2.0f * t3 + 3.0f * t2) + (t3 - t2) * slopeB;
    return {a.m_segment, a.m_u + du * std::clamp(v, 0.0f, 1.0f)};
}

float ArcLengthTable::SegmentStartDistance(std::size_t segment) const {
    return segment < m_segmentStarts.size() ? m_segmentStarts[segment] : m_length;
}

float ArcLengthTable::NearestDistance(const Vector3& point, const std::vector<BezierCurve>& segments) const {
    if (m_samples.empty()) return 0.0f;
    if (m_samples.size() == 1) return 0.0f;

    // The nearest piece of the sampled polyline.
    float bestDistanceSquared = std::numeric_limits<float>::max();
    std::size_t bestPiece = 0;
    for (std::size_t i = 0; i + 1 < m_samples.size(); ++i) {
        const Vector3& a = m_samples[i].m_position;
        const Vector3 ab = m_samples[i + 1].m_position - a;
        const float lengthSquared = glm::dot(ab, ab);
        const float f = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const Vector3 offset = point - (a + ab * f);
        const float distanceSquared = glm::dot(offset, offset);
        if (distanceSquared < bestDistanceSquared) {
            bestDistanceSquared = distanceSquared;
            bestPiece = i;
        }
    }

    // The true nearest place lies within a piece or so of it: search the real curve
    // there (a golden-section search of the distance to the point).
    const float low = m_samples[bestPiece == 0 ? 0 : bestPiece - 1].m_distance;
    const float high = m_samples[std::min(bestPiece + 2, m_samples.size() - 1)].m_distance;
    const auto distanceSquaredAt = [&](float along) {
        const CurveLocation location = Locate(along);
        const Vector3 offset = point - segments[location.m_segment].Evaluate(location.m_u);
        return glm::dot(offset, offset);
    };
    constexpr float INVERSE_PHI = 0.6180339887f;
    float a = low;
    float b = high;
    float c = b - (b - a) * INVERSE_PHI;
    float d = a + (b - a) * INVERSE_PHI;
    float fc = distanceSquaredAt(c);
    float fd = distanceSquaredAt(d);
    for (int iteration = 0; iteration < 40 && b - a > 1e-5f; ++iteration) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - (b - a) * INVERSE_PHI;
            fc = distanceSquaredAt(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + (b - a) * INVERSE_PHI;
            fd = distanceSquaredAt(d);
        }
    }
    // The window's ends may be nearer than its inside (the point is off an end).
    const float middle = (a + b) * 0.5f;
    float best = middle;
    float bestValue = distanceSquaredAt(middle);
    for (float candidate : {low, high}) {
        const float value = distanceSquaredAt(candidate);
        if (value < bestValue) {
            bestValue = value;
            best = candidate;
        }
    }
    return best;
}

}  // namespace Engine
