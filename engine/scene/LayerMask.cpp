/*
 * Keeps one process-wide table of layer names and translates between names, indices and masks.
 * Each access locks the table's mutex; FindLocked relies on its caller holding it. GetMask takes
 * no lock itself, since NameToLayer locks once per name and the mutex is not recursive.
 */
#include "engine/scene/LayerMask.h"

#include <array>
#include <cassert>
#include <mutex>

namespace Engine {
namespace {

struct LayerTable {
    std::mutex mutex;
    std::array<std::string, LayerMask::kLayerCount> names{};
    LayerTable() {
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

LayerTable& Table() {
    // Built on first use, so a call made during static initialisation still finds the built-in
    // names.
    static LayerTable table;
    return table;
}

int FindLocked(const LayerTable& table, std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, index 3 in a fresh table.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerMask::kLayerCount; ++i) {
        if (table.names[i] == name) return i;
    }
    return -1;
}

}  // namespace

void LayerMask::Define(int layer, std::string_view name) {
    assert(layer >= 0 && layer < kLayerCount && "LayerMask::Define: layer index out of range 0..31");
    assert(!name.empty() && "LayerMask::Define: a layer needs a name");
    LayerTable& table = Table();
    std::lock_guard lock(table.mutex);
    // Read only by the assert below, hence maybe_unused for builds without asserts.
    [[maybe_unused]] const int existing = FindLocked(table, name);
    assert((existing == -1 || existing == layer) && "LayerMask::Define: this name already names another layer");
    assert((table.names[layer].empty() || table.names[layer] == name) &&
           "LayerMask::Define: this layer already has another name");
    table.names[layer] = std::string(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    LayerTable& table = Table();
    std::lock_guard lock(table.mutex);
    return FindLocked(table, name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    LayerTable& table = Table();
    std::lock_guard lock(table.mutex);
    // The copy is made before the lock is released, so the caller never reads the shared string.
    return table.names[layer];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name gives -1, which Bit turns into 0. "Water" and "UI" give 16 | 32 = 48.
    for (std::string_view name : names) mask |= Bit(NameToLayer(name));
    return mask;
}

}  // namespace Engine
