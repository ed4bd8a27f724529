/*
 * Decides which material each slot of a renderer draws, and keeps the renderer listed in its
 * RenderWorld between OnEnable and OnDisable. Shared materials and own copies sit in two lists
 * indexed by slot, and a copy's `drawn` flag chooses between them. GetMaterial raises the flag;
 * setting a shared material lowers it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

// A lasting null pointer, so SharedMaterialPtr can return a reference even for a slot past the
// list.
const std::shared_ptr<Material>& NoMaterial() {
    static const std::shared_ptr<Material> none;
    return none;
}

}  // namespace

Material* MeshRenderer::GetSharedMaterial(std::size_t slot) const {
    return slot < m_materials.size() ? m_materials[slot].get() : nullptr;
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterialPtr(std::size_t slot) const {
    return slot < m_materials.size() ? m_materials[slot] : NoMaterial();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material, std::size_t slot) {
    if (slot >= m_materials.size()) m_materials.resize(slot + 1);
    m_materials[slot] = std::move(material);
    // Only the flag drops. The copy itself is kept, because callers may still hold its address.
    if (slot < m_ownCopies.size()) m_ownCopies[slot].drawn = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    for (OwnCopy& copy : m_ownCopies) copy.drawn = false;
}

Material* MeshRenderer::GetMaterial(std::size_t slot) {
    if (slot >= m_materials.size()) m_materials.resize(slot + 1);
    // Growing this list moves the unique_ptrs, not the materials they own, so addresses handed out
    // earlier hold.
    if (slot >= m_ownCopies.size()) m_ownCopies.resize(slot + 1);
    OwnCopy& copy = m_ownCopies[slot];
    // While the copy is being drawn it is returned untouched; refreshing it here would wipe the
    // caller's edits.
    if (!copy.drawn) {
        const Material& source = m_materials[slot] ? *m_materials[slot] : Material::Default();
        // Refresh in place: whoever kept the pointer still reaches this renderer's copy.
        if (copy.material) {
            copy.material->CopyPropertiesFrom(source);
            copy.material->SetName(source.Name() + " (Instance)");
        } else {
            copy.material = std::make_unique<Material>(Material::InstanceOf(source));
        }
        copy.drawn = true;
    }
    return copy.material.get();
}

bool MeshRenderer::HasOwnMaterial(std::size_t slot) const {
    return slot < m_ownCopies.size() && m_ownCopies[slot].drawn;
}

const Material& MeshRenderer::DrawnMaterial(std::size_t slot) const {
    // A raised flag implies a copy exists, since GetMaterial makes one before raising it.
    if (HasOwnMaterial(slot)) return *m_ownCopies[slot].material;
    if (const Material* shared = GetSharedMaterial(slot)) return *shared;
    return Material::Default();
}

Bounds MeshRenderer::WorldBounds() const {
    if (!m_mesh) return {};
    return m_mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    RenderWorld::Of(GetWorld()).Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderWorld::Of(GetWorld()).Remove(*this);
}

}  // namespace Engine
