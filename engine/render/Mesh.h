#pragma once
// Triangle mesh data the renderer draws: vertex positions with normals, first texture
// coordinates, optional per-vertex colours and tangents, and triangles as index
// triples. Meshes are values; renderers share them through std::shared_ptr<const Mesh>,
// and code that reshapes one (morphing) owns its own copy.
//
// Winding: cross(b - a, c - a) of a triangle's corners points out of its front face,
// which is clockwise seen from the front in our left-handed space. Backends cull by it.
//
// Every change bumps Revision(), so a backend can cache uploaded data per mesh and
// notice edits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

namespace Engine {

// A range of a mesh's triangle indices drawn with one material slot.
struct SubMesh {
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    friend bool operator==(const SubMesh&, const SubMesh&) = default;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<Vector3>& Normals() const { return m_normals; }
    const std::vector<Vector2>& UV() const { return m_uv; }
    const std::vector<Color>& Colors() const { return m_colors; }
    const std::vector<Vector4>& Tangents() const { return m_tangents; }
    // Index triples into Vertices().
    const std::vector<std::uint32_t>& Triangles() const { return m_triangles; }

    std::size_t VertexCount() const { return m_vertices.size(); }
    std::size_t TriangleCount() const { return m_triangles.size() / 3; }

    // Setting positions keeps the other channels only when their size still fits;
    // otherwise they are cleared. Bounds follow the positions.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    void SetTangents(std::vector<Vector4> tangents);
    // Indices past the vertex list, or a count that is not a multiple of 3, are a
    // programming error (asserted); in release builds the bad triangles are dropped.
    void SetTriangles(std::vector<std::uint32_t> triangles);
    void Clear();

    // Sub-meshes: one covering every triangle unless set. Setting triangles resets them.
    // Ranges past the index list or not made of whole triangles are a programming error
    // (asserted); in release builds they are dropped.
    std::size_t SubMeshCount() const { return m_subMeshes.empty() ? 1 : m_subMeshes.size(); }
    SubMesh GetSubMesh(std::size_t index) const;
    void SetSubMeshes(std::vector<SubMesh> subMeshes);

    // Smooth normals: each vertex gets the normalised sum of the (area-weighted) face
    // normals of the triangles that use it.
    void RecalculateNormals();

    // The box around the vertices, in the mesh's own space.
    const Bounds& GetBounds() const { return m_bounds; }
    std::uint64_t Revision() const { return m_revision; }

private:
    void Touch() { ++m_revision; }
    void RecalculateBounds();

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<Vector4> m_tangents;
    std::vector<std::uint32_t> m_triangles;
    std::vector<SubMesh> m_subMeshes;  // empty: one over all triangles
    Bounds m_bounds;
    std::uint64_t m_revision = 0;
};

}  // namespace Engine
