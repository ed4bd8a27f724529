#pragma once
// The six planes the scene's triangles are clipped by, in camera space (the camera at
// the origin looking along +z): near, far, and the sides of a guard band around the
// picture. Codes tell where a point is: per plane, one bit in the low byte where the
// point is outside it (distance < 0) and one in the high byte where it is not inside
// (also a distance that is not a number).
//
// Codes() takes every plane's dot product. The lane forms give the very same bits for
// the points the renderer sees, four lanes at a time: for finite points against finite
// planes the zero terms of the dot products drop out exactly, and anything else takes
// Codes().

#include <cstdint>
#include <cstring>

#include "engine/math/MathTypes.h"

namespace Engine {
struct Bounds;
}

namespace Engine::Desktop {

// Four lanes of floats, and of ints for their comparisons and whole parts.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = std::int32_t __attribute__((vector_size(16)));

// A matrix's columns, four lanes each: a point goes through them with the same sums as
// glm's matrix times (point, 1), (c0 x + c1 y) + (c2 z + c3), but four lanes at once.
struct Columns {
    explicit Columns(const Matrix4& matrix) {
        for (int i = 0; i < 4; ++i) std::memcpy(&columns[i], &matrix[i], sizeof(Lanes));
    }
    Lanes Apply(float x, float y, float z) const {
        return (columns[0] * x + columns[1] * y) + (columns[2] * z + columns[3]);
    }
    // The same matrix with each entry's magnitude.
    Columns Magnitudes() const;

    Lanes columns[4]{};
};

struct ClipPlane {
    Vector3 normal;
    float offset;
    float Distance(const Vector3& p) const { return glm::dot(normal, p) + offset; }
};

class ClipFrustum {
public:
    ClipFrustum() : ClipFrustum(0.3f, 1000.0f, 1.0f, 1.0f) {}
    // The side planes pass through the camera with slopes x = ±sideX z and y = ±sideY z.
    ClipFrustum(float nearPlane, float farPlane, float sideX, float sideY);

    const ClipPlane (&Planes() const)[6] { return m_planes; }

    std::uint16_t Codes(const Vector3& position) const;
    // Codes of a camera-space point held as lanes (x, y, z, 0).
    [[gnu::always_inline]] std::uint16_t Codes(const Lanes& position) const {
        // Near z - near, far far - z, left x + sideX z, right -x + sideX z, then bottom
        // y + sideY z and top -y + sideY z. Each lane is a * b + (c * d + e) with one
        // of the products 0 (or by 1) and an added 0: exact for finite points.
        const Lanes z = __builtin_shufflevector(position, position, 2, 2, 2, 2);
        const Lanes first = __builtin_shufflevector(position, position, 2, 2, 0, 0) * Lanes{1.0f, -1.0f, 1.0f, -1.0f} +
                            (z * m_sides + m_depths);
        const Lanes second = __builtin_shufflevector(position, position, 1, 1, 1, 1) * Lanes{1.0f, -1.0f, 0.0f, 0.0f} +
                             (z * m_ups + Lanes{});
        IntLanes bits = ((first < Lanes{}) & IntLanes{1, 2, 4, 8}) | ((second < Lanes{}) & IntLanes{16, 32, 0, 0}) |
                        (((position * 0.0f) != Lanes{}) & IntLanes{64, 64, 64, 0});
        bits |= __builtin_shufflevector(bits, bits, 2, 3, 0, 1);
        bits |= __builtin_shufflevector(bits, bits, 1, 0, 3, 2);
        const auto codes = static_cast<unsigned>(bits[0]);
        if (!m_finite || (codes & 64u) != 0) return Codes(Vector3{position[0], position[1], position[2]});
        return static_cast<std::uint16_t>(codes | codes << 8);
    }
    // The same for a point known to be inside every plane when it is finite (a vertex of
    // a box that BoxInside accepted).
    [[gnu::always_inline]] std::uint16_t InsideCodes(const Lanes& position) const {
        IntLanes notFinite = (position * 0.0f) != Lanes{};  // 0 times infinity is not a number
        notFinite |= __builtin_shufflevector(notFinite, notFinite, 2, 3, 0, 1);
        notFinite |= __builtin_shufflevector(notFinite, notFinite, 1, 0, 3, 2);
        return notFinite[0] != 0 ? Codes(Vector3{position[0], position[1], position[2]}) : 0;
    }
    // True when all of `box`, carried by `model` and then `view` into camera space, is
    // inside every plane with room to spare for the rounding of those sums.
    bool BoxInside(const Bounds& box, const Columns& model, const Columns& view) const;

private:
    ClipPlane m_planes[6];
    float m_near;
    float m_far;
    float m_sideX;
    float m_sideY;
    bool m_finite;
    Lanes m_sides;  // the planes' terms in Codes(Lanes)
    Lanes m_depths;
    Lanes m_ups;
};

}  // namespace Engine::Desktop
