#pragma once
// The built-in primitive meshes, generated in code with normals and texture
// coordinates, centred on their object's origin:
//   Cube      1 x 1 x 1; 24 vertices (4 per face, so faces shade flat), 12 triangles
//   Sphere    radius 0.5; latitude-longitude rings
//   Capsule   radius 0.5, height 2 along y (two hemispheres joined by a tube)
//   Cylinder  radius 0.5, height 2 along y, with flat caps
//   Plane     10 x 10 in x-z facing +y, a 10 x 10 grid of cells
//   Quad      1 x 1 in x-y facing -z (towards a camera looking along +z)
// Closed shapes (all but Plane and Quad) are watertight once vertices on seams are
// merged by position.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace Engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// The shared, immutable mesh of a primitive, built once per process.
const std::shared_ptr<const Mesh>& PrimitiveMesh(PrimitiveType type);
// A fresh copy to reshape.
Mesh CreatePrimitiveMesh(PrimitiveType type);

std::string_view PrimitiveName(PrimitiveType type);
// "Cube", "Sphere", ... (case-sensitive), or nullopt.
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);

}  // namespace Engine
