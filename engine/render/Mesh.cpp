/*
 * Applies edits to a mesh while keeping its vertex channels, indices and draw ranges in step.
 * Positions go in first: the other channels are measured against the vertex count, triangles
 * against the vertices, and sub-mesh ranges against the triangles. New triangles discard the
 * ranges, so those are set last. Each public edit here ends in Touch(), which raises the revision
 * number.
 */
#include "engine/render/Mesh.h"

#include <cassert>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

// An absent channel is empty, so clearing it again changes nothing. 24 normals survive a change to
// 24 other positions but not one to 25.
template <typename T>
void KeepIfFits(std::vector<T>& channel, std::size_t count) {
    if (channel.size() != count) channel.clear();
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    const std::size_t count = m_vertices.size();
    KeepIfFits(m_normals, count);
    KeepIfFits(m_uv, count);
    KeepIfFits(m_colors, count);
    KeepIfFits(m_tangents, count);
    RecalculateBounds();
    Touch();
}

// An empty list is accepted and removes the channel; the same holds for UVs, colours and tangents.
void Mesh::SetNormals(std::vector<Vector3> normals) {
    assert((normals.empty() || normals.size() == m_vertices.size()) && "Mesh::SetNormals: one normal per vertex");
    m_normals = std::move(normals);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    assert((uv.empty() || uv.size() == m_vertices.size()) && "Mesh::SetUV: one coordinate per vertex");
    m_uv = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    assert((colors.empty() || colors.size() == m_vertices.size()) && "Mesh::SetColors: one colour per vertex");
    m_colors = std::move(colors);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    assert((tangents.empty() || tangents.size() == m_vertices.size()) && "Mesh::SetTangents: one tangent per vertex");
    m_tangents = std::move(tangents);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    assert(triangles.size() % 3 == 0 && "Mesh::SetTriangles: indices come in triples");
    // With asserts compiled out, a trailing partial triple is cut here, so the loop can read i +
    // 2: 7 indices become 6.
    triangles.resize(triangles.size() - triangles.size() % 3);
    const std::size_t vertexCount = m_vertices.size();
    std::vector<std::uint32_t> kept;
    kept.reserve(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const bool inRange =
            triangles[i] < vertexCount && triangles[i + 1] < vertexCount && triangles[i + 2] < vertexCount;
        assert(inRange && "Mesh::SetTriangles: index past the vertex list");
        // The whole triple goes, not just the bad index, so the following triangles keep their
        // grouping.
        if (!inRange) continue;
        kept.insert(kept.end(), triangles.begin() + static_cast<std::ptrdiff_t>(i),
                    triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    m_triangles = std::move(kept);
    // The old ranges counted positions in the replaced index list.
    m_subMeshes.clear();
    Touch();
}

SubMesh Mesh::GetSubMesh(std::size_t index) const {
    if (m_subMeshes.empty()) {
        assert(index == 0 && "Mesh::GetSubMesh: index past the sub-meshes");
        // With no ranges set, index 0 spans the whole list; another index gets an empty range in
        // release builds.
        return {0, index == 0 ? m_triangles.size() : 0};
    }
    assert(index < m_subMeshes.size() && "Mesh::GetSubMesh: index past the sub-meshes");
    return index < m_subMeshes.size() ? m_subMeshes[index] : SubMesh{};
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    std::erase_if(subMeshes, [&](const SubMesh& range) {
        // Both numbers count indices, not triangles. With 12 indices, {6, 6} fits, {6, 9} would
        // end at 15, and {4, 3} would start inside a triangle.
        const bool fits = range.firstIndex % 3 == 0 && range.indexCount % 3 == 0 &&
                          range.firstIndex + range.indexCount <= m_triangles.size();
        assert(fits && "Mesh::SetSubMeshes: a range past the triangles or not of whole triangles");
        return !fits;
    });
    m_subMeshes = std::move(subMeshes);
    Touch();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_tangents.clear();
    m_triangles.clear();
    m_subMeshes.clear();
    // The name stays, and the revision keeps counting up instead of restarting, so an emptied mesh
    // still reads as changed.
    m_bounds = Bounds{};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size(), Vector3(0.0f));
    // Writing the bound as i + 2 avoids unsigned wrap-around when there are no triangles.
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const Vector3& a = m_vertices[m_triangles[i]];
        const Vector3& b = m_vertices[m_triangles[i + 1]];
        const Vector3& c = m_vertices[m_triangles[i + 2]];
        const Vector3 face = glm::cross(b - a, c - a);  // length = twice the area
        // Adding the unnormalised cross product is what weights by area. Sums are per index, so
        // vertices that share a position but not an index keep a hard edge.
        for (std::size_t k = 0; k < 3; ++k) normals[m_triangles[i + k]] += face;
    }
    for (Vector3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex that no triangle uses, or whose faces cancel out, points up instead of dividing
        // by zero.
        normal = length > 0.0f ? normal / length : Vector3(0.0f, 1.0f, 0.0f);
    }
    m_normals = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    // Starting from a fresh box lets the bounds shrink as well as grow.
    m_bounds = Bounds{};
    for (const Vector3& vertex : m_vertices) m_bounds.Encapsulate(vertex);
}

}  // namespace Engine
