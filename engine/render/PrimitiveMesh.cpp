/*
 * Builds the six primitive meshes in code and hands them out by type or by name. Each shape feeds
 * vertices to a MeshBuilder, joins them into triangles and ends with Build. CreatePrimitiveMesh
 * makes a new mesh on every call, while PrimitiveMesh returns shared ones built on first use.
 * kNames ties types to names and also fixes the order of the shared meshes.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace Engine {
namespace {

constexpr int kSegments = 24;    // around the y axis
// BuildRounded compares ring with kRings / 2, so an odd count would leave no row on the equator.
constexpr int kRings = 16;       // pole to pole (even, so capsules split at the equator)
constexpr int kPlaneCells = 10;  // per side

// Collects vertices and triangles; every triangle is turned to face along the normals
// of its corners, so the winding rule of Mesh.h holds by construction.
class MeshBuilder {
public:
    // Indices are handed out in call order, which is what JoinRows and the cap fans count on. The
    // normal must not be zero, as it is normalised here.
    std::uint32_t Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        m_positions.push_back(position);
        m_normals.push_back(glm::normalize(normal));
        m_uv.push_back(uv);
        return static_cast<std::uint32_t>(m_positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 face = glm::cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
        // An exact comparison works because pole vertices coincide exactly. Each quad touching a
        // pole loses one of its two triangles this way.
        if (glm::dot(face, face) == 0.0f) return;  // degenerate (a pole): nothing to draw
        const Vector3 facing = m_normals[a] + m_normals[b] + m_normals[c];
        // Callers may therefore list corners in either direction. Swapping two corners reverses
        // the face and changes nothing else.
        if (glm::dot(face, facing) < 0.0f) std::swap(b, c);
        m_triangles.insert(m_triangles.end(), {a, b, c});
    }

    // The corners must run around the outline, since the split follows the a-c diagonal.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A grid of rows (each `columns` + 1 vertices, first index `first`) joined by quads.
    void JoinRows(std::uint32_t first, int rows, int columns) {
        // The vertices must have been added row by row without gaps. With 24 columns the stride is
        // 25, so row 1, column 2 starts at first + 27 and its quad is 27, 28, 53, 52 past `first`.
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int row = 0; row + 1 < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const std::uint32_t a =
                    first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
                Quad(a, a + 1, a + stride + 1, a + stride);
            }
        }
    }

    // Vertices are set first because the later setters check against their count. The lists are
    // moved out, so a builder serves for one mesh.
    Mesh Build(std::string name) {
        Mesh mesh(std::move(name));
        mesh.SetVertices(std::move(m_positions));
        mesh.SetNormals(std::move(m_normals));
        mesh.SetUV(std::move(m_uv));
        mesh.SetTriangles(std::move(m_triangles));
        return mesh;
    }

private:
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<std::uint32_t> m_triangles;
};

// Segment 0 lies on +z and segment 6, a quarter turn, on +x. Starting the product with a double
// keeps the division from being an integer one.
Vector3 OnUnitCircle(int segment) {
    const double angle = 2.0 * std::numbers::pi * segment / kSegments;
    return {static_cast<float>(std::sin(angle)), 0.0f, static_cast<float>(std::cos(angle))};
}

Mesh BuildCube() {
    MeshBuilder builder;
    // Each face: its normal and two axes across it.
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vec3::Right, Vec3::Forward, Vec3::Up},
        {Vec3::Left, Vec3::Back, Vec3::Up},
        {Vec3::Up, Vec3::Right, Vec3::Forward},
        {Vec3::Down, Vec3::Right, Vec3::Back},
        {Vec3::Forward, Vec3::Left, Vec3::Up},
        {Vec3::Back, Vec3::Right, Vec3::Up},
    }};
    // Corners are not shared between faces, because each face needs its own normals and UVs: 24
    // vertices and 12 triangles for a cube of side 1.
    for (const auto& [normal, u, v] : faces) {
        const Vector3 centre = normal * 0.5f;
        const std::uint32_t a = builder.Vertex(centre - u * 0.5f - v * 0.5f, normal, {0.0f, 0.0f});
        const std::uint32_t b = builder.Vertex(centre + u * 0.5f - v * 0.5f, normal, {1.0f, 0.0f});
        const std::uint32_t c = builder.Vertex(centre + u * 0.5f + v * 0.5f, normal, {1.0f, 1.0f});
        const std::uint32_t d = builder.Vertex(centre - u * 0.5f + v * 0.5f, normal, {0.0f, 1.0f});
        builder.Quad(a, b, c, d);
    }
    return builder.Build("Cube");
}

// Latitude rows from the north pole down; rows of the upper half are lifted by
// `halfHeight` and those of the lower half lowered, which makes a capsule (a sphere
// when it is 0). The equator row is doubled for a capsule, giving its straight side.
Mesh BuildRounded(std::string name, float halfHeight) {
    MeshBuilder builder;
    const float radius = 0.5f;
    const float totalHeight = 2.0f * (radius + halfHeight);
    std::vector<std::pair<int, float>> rows;  // ring index, vertical offset
    for (int ring = 0; ring <= kRings; ++ring) {
        if (ring < kRings / 2) {
            rows.emplace_back(ring, halfHeight);
        } else if (ring == kRings / 2) {
            rows.emplace_back(ring, halfHeight);
            // Both rows have the same ring and so the same horizontal normals, which shades the
            // side as straight. A sphere skips the second row, as it would only repeat the first.
            if (halfHeight > 0.0f) rows.emplace_back(ring, -halfHeight);
        } else {
            rows.emplace_back(ring, -halfHeight);
        }
    }
    // A sphere gets 17 rows of 25 vertices and 720 triangles; a capsule gets 18 rows and 768
    // triangles.
    for (const auto& [ring, offset] : rows) {
        const double polar = std::numbers::pi * ring / kRings;
        // Exact poles, so the triangles that meet there are exactly degenerate.
        const bool pole = ring == 0 || ring == kRings;
        const float y = pole ? (ring == 0 ? 1.0f : -1.0f) : static_cast<float>(std::cos(polar));
        const float across = pole ? 0.0f : static_cast<float>(std::sin(polar));
        for (int segment = 0; segment <= kSegments; ++segment) {
            // The last segment repeats the first one's point with u = 1 instead of 0, so the
            // texture does not run backwards across the seam. The modulo reuses the same angle,
            // which leaves no rounding gap.
            const Vector3 around = OnUnitCircle(segment % kSegments);
            const Vector3 normal(around.x * across, y, around.z * across);
            const Vector3 position = normal * radius + Vector3(0.0f, offset, 0.0f);
            // v runs from 0 at the bottom pole to 1 at the top by height. On the capsule, 2 units
            // tall, the upper equator row at y = 0.5 gets (0.5 + 1) / 2 = 0.75.
            const Vector2 uv(static_cast<float>(segment) / kSegments, (position.y + totalHeight * 0.5f) / totalHeight);
            builder.Vertex(position, normal, uv);
        }
    }
    builder.JoinRows(0, static_cast<int>(rows.size()), kSegments);
    return builder.Build(std::move(name));
}

// The side and the caps use separate vertices, since a rim point needs an outward normal for one
// and a vertical normal for the other. That gives 50 + 2 * 25 = 100 vertices.
Mesh BuildCylinder() {
    MeshBuilder builder;
    const float radius = 0.5f;
    const float halfHeight = 1.0f;
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? halfHeight : -halfHeight;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const Vector3 around = OnUnitCircle(segment % kSegments);
            builder.Vertex(around * radius + Vector3(0.0f, y, 0.0f), around,
                           {static_cast<float>(segment) / kSegments, row == 0 ? 1.0f : 0.0f});
        }
    }
    builder.JoinRows(0, 2, kSegments);
    // Both caps walk the circle in the same direction; Triangle turns the winding to suit each
    // cap's normal.
    for (const float y : {halfHeight, -halfHeight}) {
        const Vector3 normal(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        const std::uint32_t centre = builder.Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        for (int segment = 0; segment < kSegments; ++segment) {
            const Vector3 around = OnUnitCircle(segment);
            builder.Vertex(around * radius + Vector3(0.0f, y, 0.0f), normal,
                           {0.5f + around.x * 0.5f, 0.5f + around.z * 0.5f});
        }
        for (int segment = 0; segment < kSegments; ++segment) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(segment);
            // The modulo closes the fan: segment 23 joins centre + 24 back to centre + 1. No seam
            // vertex is needed, as cap UVs come from the position.
            const std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((segment + 1) % kSegments);
            builder.Triangle(centre, a, b);
        }
    }
    return builder.Build("Cylinder");
}

// 11 by 11 vertices make 10 by 10 cells of one unit each, centred on the origin: u = 0 lands on x
// = -5 and u = 1 on x = 5.
Mesh BuildPlane() {
    MeshBuilder builder;
    const float size = 10.0f;
    for (int row = 0; row <= kPlaneCells; ++row) {
        for (int column = 0; column <= kPlaneCells; ++column) {
            const float u = static_cast<float>(column) / kPlaneCells;
            const float v = static_cast<float>(row) / kPlaneCells;
            builder.Vertex({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, Vec3::Up, {u, v});
        }
    }
    builder.JoinRows(0, kPlaneCells + 1, kPlaneCells);
    return builder.Build("Plane");
}

// One-sided: the four normals point along Vec3::Back, and Triangle winds both halves to match.
Mesh BuildQuad() {
    MeshBuilder builder;
    const std::uint32_t a = builder.Vertex({-0.5f, -0.5f, 0.0f}, Vec3::Back, {0.0f, 0.0f});
    const std::uint32_t b = builder.Vertex({0.5f, -0.5f, 0.0f}, Vec3::Back, {1.0f, 0.0f});
    const std::uint32_t c = builder.Vertex({0.5f, 0.5f, 0.0f}, Vec3::Back, {1.0f, 1.0f});
    const std::uint32_t d = builder.Vertex({-0.5f, 0.5f, 0.0f}, Vec3::Back, {0.0f, 1.0f});
    builder.Quad(a, b, c, d);
    return builder.Build("Quad");
}

// The entries must stand in the order of the enum's values, because PrimitiveName and
// PrimitiveMesh index by the cast value. A type added to the enum needs its entry here and a case
// in CreatePrimitiveMesh.
constexpr std::array<std::pair<PrimitiveType, std::string_view>, 6> kNames = {{
    {PrimitiveType::Cube, "Cube"},
    {PrimitiveType::Sphere, "Sphere"},
    {PrimitiveType::Capsule, "Capsule"},
    {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Plane, "Plane"},
    {PrimitiveType::Quad, "Quad"},
}};

}  // namespace

// The result belongs to the caller, who can reshape it without touching the shared meshes.
Mesh CreatePrimitiveMesh(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return BuildCube();
        case PrimitiveType::Sphere:
            return BuildRounded("Sphere", 0.0f);
        case PrimitiveType::Capsule:
            return BuildRounded("Capsule", 0.5f);
        case PrimitiveType::Cylinder:
            return BuildCylinder();
        case PrimitiveType::Plane:
            return BuildPlane();
        case PrimitiveType::Quad:
            return BuildQuad();
    }
    // Reached only by a value that matches no case above, such as a cast from an arbitrary number.
    return BuildCube();
}

const std::shared_ptr<const Mesh>& PrimitiveMesh(PrimitiveType type) {
    // Built once, then only read: safe to share between threads.
    static const std::array<std::shared_ptr<const Mesh>, kNames.size()> meshes = [] {
        // The first call builds all six meshes, whichever type it asks for. Calls arriving from
        // other threads meanwhile wait for the static to be initialised.
        std::array<std::shared_ptr<const Mesh>, kNames.size()> built;
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            built[i] = std::make_shared<const Mesh>(CreatePrimitiveMesh(kNames[i].first));
        }
        return built;
    }();
    // The returned reference stays valid until the statics are destroyed at exit. The type must be
    // one of the listed values, as the index is not checked.
    return meshes[static_cast<std::size_t>(type)];
}

// The view points into a string literal, so it can be kept without copying.
std::string_view PrimitiveName(PrimitiveType type) {
    return kNames[static_cast<std::size_t>(type)].second;
}

// The match is exact, including case: "Cube" is found, while "cube" gives nullopt.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
    for (const auto& [type, typeName] : kNames) {
        if (typeName == name) return type;
    }
    return std::nullopt;
}

}  // namespace Engine
