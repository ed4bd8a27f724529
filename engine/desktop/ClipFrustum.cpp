/*
 * Tests points and whole boxes against six camera-space clip planes. The constructor fixes the
 * plane order as near, far, left, right, bottom, top, and the bits of Codes follow it. BoxInside
 * settles a whole box at once, so that its vertices need only the finiteness test of InsideCodes.
 */
#include "engine/desktop/ClipFrustum.h"

#include <cmath>

#include "engine/render/Bounds.h"

namespace Engine::Desktop {

Columns Columns::Magnitudes() const {
    Columns result = *this;
    for (Lanes& column : result.columns) {
        for (int i = 0; i < 4; ++i) column[i] = std::abs(column[i]);
    }
    return result;
}

// The lane members repeat the terms of m_planes for the four-lane Codes, so the two must change
// together.
ClipFrustum::ClipFrustum(float nearPlane, float farPlane, float sideX, float sideY)
    : m_planes{{{0.0f, 0.0f, 1.0f}, -nearPlane}, {{0.0f, 0.0f, -1.0f}, farPlane}, {{1.0f, 0.0f, sideX}, 0.0f},
               {{-1.0f, 0.0f, sideX}, 0.0f},     {{0.0f, 1.0f, sideY}, 0.0f},     {{0.0f, -1.0f, sideY}, 0.0f}},
      m_near(nearPlane),
      m_far(farPlane),
      m_sideX(sideX),
      m_sideY(sideY),
      m_finite(std::isfinite(nearPlane) && std::isfinite(farPlane) && std::isfinite(sideX) && std::isfinite(sideY)),
      m_sides{0.0f, 0.0f, sideX, sideX},
      m_depths{-nearPlane, farPlane, 0.0f, 0.0f},
      m_ups{sideY, sideY, 0.0f, 0.0f} {}

std::uint16_t ClipFrustum::Codes(const Vector3& position) const {
    std::uint16_t codes = 0;
    for (int i = 0; i < 6; ++i) {
        const float distance = m_planes[i].Distance(position);
        // A NaN distance fails both comparisons and sets only the high bit. With near at 0.3, the
        // point (0, 0, 0.1) is -0.2 from plane 0 and sets bits 0 and 8: 0x0101.
        if (distance < 0.0f) codes |= static_cast<std::uint16_t>(1u << i);
        if (!(distance >= 0.0f)) codes |= static_cast<std::uint16_t>(1u << (i + 8));
    }
    return codes;
}

bool ClipFrustum::BoxInside(const Bounds& box, const Columns& model, const Columns& view) const {
    if (!m_finite || box.Empty()) return false;
    // A point of the box is a blend of its corners, and so is each plane distance. The
    // room covers rounding: a thousand times the few units in the last place of the
    // terms the sums carry, bounded by the same sums over their magnitudes.
    const Columns modelSize = model.Magnitudes();
    const Columns viewSize = view.Magnitudes();
    const float slopes = 2.0f + std::abs(m_sideX) + std::abs(m_sideY);
    for (int corner = 0; corner < 8; ++corner) {
        // The low three bits of corner choose max or min per axis: corner 5 is (max.x, min.y,
        // max.z).
        const float x = (corner & 1) != 0 ? box.max.x : box.min.x;
        const float y = (corner & 2) != 0 ? box.max.y : box.min.y;
        const float z = (corner & 4) != 0 ? box.max.z : box.min.z;
        const Lanes world = model.Apply(x, y, z);
        const Lanes camera = view.Apply(world[0], world[1], world[2]);
        const Lanes worldSize = modelSize.Apply(std::abs(x), std::abs(y), std::abs(z));
        const Lanes size = viewSize.Apply(worldSize[0], worldSize[1], worldSize[2]);
        const float room = 1e-4f * ((1.0f + size[0] + size[1] + size[2]) * slopes + std::abs(m_far) + std::abs(m_near));
        const float across = m_sideX * camera[2];
        const float down = m_sideY * camera[2];
        const float distances[6] = {camera[2] - m_near,  m_far - camera[2], camera[0] + across,
                                    -camera[0] + across, camera[1] + down,  -camera[1] + down};
        for (const float distance : distances) {
            // Written so that NaN fails too. With the default planes room is at least 0.1, so a
            // corner at depth 0.35 is refused though it lies past near: false means unproven, not
            // outside.
            if (!(distance > room)) return false;
        }
    }
    return true;
}

}  // namespace Engine::Desktop
