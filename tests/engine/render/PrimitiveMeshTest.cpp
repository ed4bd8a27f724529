/*
 * Checks the built-in primitive meshes and the rules of mesh data. A table of expected sizes and
 * bounds feeds two parameterised tests: one looks at each vertex and triangle, the other at how
 * triangles join along their edges. Separate tests cover the shared mesh against a fresh copy,
 * what a mesh keeps when its vertices change, and the naming of primitives in scene JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <tuple>

#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using Engine::Mesh;
using Engine::PrimitiveType;
using Engine::Vector3;

// One table row per primitive. The closed flag picks the rule: a closed shape must face away from
// the origin everywhere and have no open edge, while a flat sheet must have some.
struct PrimitiveCase {
    PrimitiveType type;
    std::size_t vertices;
    std::size_t triangles;
    bool closed;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

// 24 segments around, 16 rings pole to pole, a 10 x 10 plane grid.
const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, 24, 12, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Sphere, 17 * 25, 24 * 2 + 24 * 14 * 2, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Capsule, 18 * 25, 24 * 2 + 24 * 15 * 2, true, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Cylinder, 2 * 25 + 2 * 25, 24 * 2 + 24 * 2, true, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Plane, 121, 200, false, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {PrimitiveType::Quad, 4, 2, false, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};

// Vertices on seams are separate copies; merge them by position to see the surface.
std::tuple<long, long, long> Key(const Vector3& p) {
    // Rounds to steps of 0.0001, so copies of a point that differ by float noise get the same key:
    // 0.5 and 0.500001 both become 5000. Whole numbers also make 0 and -0 equal.
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshes, HaveTheirShapeWithUnitNormalsAndFrontFacesOutward) {
    const PrimitiveCase& expected = GetParam();
    const Mesh& mesh = *Engine::PrimitiveMesh(expected.type);
    SCOPED_TRACE(std::string(Engine::PrimitiveName(expected.type)));

    // The sphere has 17 rows of 25 vertices, 425 in all, because 24 segments need a 25th column
    // that repeats the seam. Its triangles are 24 * 2 + 24 * 14 * 2 = 720: the two rings at the
    // poles have one triangle per segment, the other 14 have two.
    EXPECT_EQ(mesh.VertexCount(), expected.vertices);
    EXPECT_EQ(mesh.TriangleCount(), expected.triangles);
    // These sizes are asserted, not just expected, because the loops below index normals and
    // coordinates by vertex number.
    ASSERT_EQ(mesh.Normals().size(), mesh.VertexCount());
    ASSERT_EQ(mesh.UV().size(), mesh.VertexCount());
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(mesh.Normals()[i]), 1.0f, 1e-5f) << "vertex " << i;
        EXPECT_GE(mesh.UV()[i].x, 0.0f);
        EXPECT_LE(mesh.UV()[i].x, 1.0f);
        EXPECT_GE(mesh.UV()[i].y, 0.0f);
        EXPECT_LE(mesh.UV()[i].y, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.GetBounds().min[axis], expected.boundsMin[axis], 1e-5f);
        EXPECT_NEAR(mesh.GetBounds().max[axis], expected.boundsMax[axis], 1e-5f);
    }

    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two sides points to the front of the triangle and is twice its area
        // long, so length zero means a collapsed triangle.
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        // The sum is not scaled to length one, since only the sign of the dot product counts:
        // positive means the winding agrees with the normals.
        const Vector3 normals = mesh.Normals()[t[i]] + mesh.Normals()[t[i + 1]] + mesh.Normals()[t[i + 2]];
        EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3 << " faces against its normals";
        if (expected.closed) {
            // Convex shapes around the origin: the front of every face looks away from it.
            const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            EXPECT_GT(glm::dot(face, centre), 0.0f) << "triangle " << i / 3 << " faces inwards";
        }
    }
}

TEST_P(PrimitiveMeshes, ClosedShapesAreWatertightAndConsistentlyWound) {
    const PrimitiveCase& expected = GetParam();
    const Mesh& mesh = *Engine::PrimitiveMesh(expected.type);
    SCOPED_TRACE(std::string(Engine::PrimitiveName(expected.type)));

    // Each directed edge of a closed, consistently wound surface appears exactly once, and
    // so does its reverse.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // For k = 0, 1, 2 this records the sides 0 to 1, 1 to 2 and 2 to 0. Keys are positions,
        // not indices, so the cube's 24 vertices count as 8 corners and its faces meet.
        for (int k = 0; k < 3; ++k) ++edges[{Key(v[t[i + k]]), Key(v[t[i + (k + 1) % 3]])}];
    }
    int open = 0;
    // Neighbours with the same winding run along their common side in opposite directions. A count
    // of 2 therefore means a flipped or doubled triangle, and a missing reverse means a rim or a
    // hole. The quad has 6 directed sides; the 2 along its diagonal pair up and 4 stay open.
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "an edge is used twice in the same direction";
        if (!edges.contains({edge.second, edge.first})) ++open;
    }
    if (expected.closed) {
        EXPECT_EQ(open, 0);
    } else {
        EXPECT_GT(open, 0);  // a sheet has a rim
    }
}

// Test names come from the primitive's name, so each must be unique and use only characters that
// gtest accepts.
INSTANTIATE_TEST_SUITE_P(EveryPrimitive, PrimitiveMeshes, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(Engine::PrimitiveName(info.param.type)); });

TEST(PrimitiveMesh, IsSharedOnceAndCopiedFreshForReshaping) {
    EXPECT_EQ(Engine::PrimitiveMesh(PrimitiveType::Cube).get(), Engine::PrimitiveMesh(PrimitiveType::Cube).get());
    // PrimitiveMesh hands out one shared object, so reshaping needs a mesh of its own. Doubling
    // the copy moves its upper bound from 0.5 to 1, while the shared cube stays at 0.5.
    Mesh copy = Engine::CreatePrimitiveMesh(PrimitiveType::Cube);
    std::vector<Vector3> moved = copy.Vertices();
    for (Vector3& vertex : moved) vertex *= 2.0f;
    copy.SetVertices(moved);
    EXPECT_FLOAT_EQ(copy.GetBounds().max.x, 1.0f);
    EXPECT_FLOAT_EQ(Engine::PrimitiveMesh(PrimitiveType::Cube)->GetBounds().max.x, 0.5f);
    EXPECT_EQ(Engine::PrimitiveFromName("Capsule"), PrimitiveType::Capsule);
    // Names are matched with their exact case, and an unknown one gives no value.
    EXPECT_EQ(Engine::PrimitiveFromName("capsule"), std::nullopt);
}

TEST(MeshData, KeepsChannelsOnlyWhileTheyFitAndCountsChanges) {
    Mesh mesh = Engine::CreatePrimitiveMesh(PrimitiveType::Quad);
    const auto revision = mesh.Revision();
    std::vector<Vector3> same = mesh.Vertices();
    // The quad lies at z = 0, so moving one corner to -0.25 must show up as the new lower bound
    // without a separate call to update it.
    same[0].z = -0.25f;
    mesh.SetVertices(same);  // same count: normals and coordinates stay
    EXPECT_EQ(mesh.Normals().size(), 4u);
    EXPECT_EQ(mesh.UV().size(), 4u);
    EXPECT_GT(mesh.Revision(), revision);
    EXPECT_FLOAT_EQ(mesh.GetBounds().min.z, -0.25f);

    // Going from 4 vertices to 3 leaves the old normals and coordinates without a matching vertex,
    // so both are dropped.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});  // another count: they go
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.UV().empty());
    // The indices refer to the three vertices just set, and the normals are worked out from both,
    // so this order matters.
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.Normals().size(), 3u);
    // cross((0,1,0), (1,0,0)) points along -z: the front faces a camera looking along +z.
    EXPECT_NEAR(mesh.Normals()[0].z, -1.0f, 1e-6f);
    EXPECT_EQ(mesh.SubMeshCount(), 1u);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 3u);
}

class MeshContent : public RenderTest::RenderFixture {};

TEST_F(MeshContent, NamesPrimitivesAndReportsUnknownOnes) {
    Engine::LogCapture log;
    ASSERT_NE(LoadSceneJson(R"({"objects": [
        {"name": "Ball", "components": [{"type": "MeshRenderer", "m_mesh": "Sphere"}]},
        {"name": "Pill", "components": [{"type": "MeshRenderer", "m_mesh": {"primitive": "Capsule"}}]},
        {"name": "Blob", "components": [{"type": "MeshRenderer", "m_mesh": "Teapot"}]}]})"),
              nullptr);
    // The pointers are compared: a plain name and an object with "primitive" both lead to the one
    // shared mesh, not to an equal copy.
    EXPECT_EQ(Get<Engine::MeshRenderer>("Ball").GetMesh(), Engine::PrimitiveMesh(PrimitiveType::Sphere));
    EXPECT_EQ(Get<Engine::MeshRenderer>("Pill").GetMesh(), Engine::PrimitiveMesh(PrimitiveType::Capsule));
    // An unknown name is logged but does not stop the scene from loading. The renderer exists
    // without a mesh and so is not visible.
    EXPECT_EQ(Get<Engine::MeshRenderer>("Blob").GetMesh(), nullptr);
    EXPECT_FALSE(Get<Engine::MeshRenderer>("Blob").Visible());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"Teapot\" is not a primitive mesh"));
}

}  // namespace
