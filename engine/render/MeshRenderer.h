#pragma once
// Draws a mesh with materials at its object's transform. Each sub-mesh i is drawn
// with material slot i (slot 0 is the main one); a sub-mesh without a material in its
// slot is drawn with Material::Default().
//
// Shared and own materials: the slots hold shared materials (GetSharedMaterial /
// SetSharedMaterial), so changing one changes every renderer that uses it.
// GetMaterial(slot) gives this renderer its own copy of the slot's material, made on
// first use (from the default material when the slot is empty), and from then on that
// copy is drawn. The copy's address stays valid for the renderer's whole life, even when
// the slot's shared material is replaced (the slot then draws the new shared material
// until GetMaterial is asked again, which refreshes the same copy from it).
//
// Content:
//   {"type": "MeshRenderer", "m_mesh": "Capsule",
//    "m_materials": [{"resource": "Materials/Skin"}, {"color": "#2050C0"}]}

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshContent.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }
    void SetMesh(PrimitiveType primitive) { m_mesh = PrimitiveMesh(primitive); }

    // ---- shared materials
    std::size_t MaterialCount() const { return m_materials.size(); }
    // The shared material of a slot, or null.
    Material* GetSharedMaterial(std::size_t slot = 0) const;
    const std::shared_ptr<Material>& SharedMaterialPtr(std::size_t slot = 0) const;
    // Sets a slot (growing the list with empty slots as needed); that slot draws the
    // shared material from now on.
    void SetSharedMaterial(std::shared_ptr<Material> material, std::size_t slot = 0);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // ---- this renderer's own copies
    // The slot's own copy, made now when needed; never null.
    Material* GetMaterial(std::size_t slot = 0);
    // True while the slot draws its own copy.
    bool HasOwnMaterial(std::size_t slot = 0) const;

    // What a slot draws: its own copy, else its shared material, else the default.
    const Material& DrawnMaterial(std::size_t slot) const;

    // Drawn at all: enabled on an active object, with a mesh.
    bool Visible() const { return IsActiveAndEnabled() && m_mesh != nullptr; }
    // The mesh's bounds carried into world space (empty without a mesh).
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderTypes();

    struct OwnCopy {
        std::unique_ptr<Material> material;  // kept for the renderer's life once made
        bool drawn = false;
    };

    std::shared_ptr<const Mesh> m_mesh;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<OwnCopy> m_ownCopies;  // by slot; never shrinks
};

}  // namespace Engine
