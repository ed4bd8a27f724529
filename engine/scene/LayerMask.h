#pragma once
// The 32 object layers. A layer is an index 0..31 with a name; a mask is a bit set of
// layers (bit i = layer i) for casts and filters. The engine names its built-in
// layers (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI");
// a game names its own layers once at start-up, before content that uses them loads.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;

    // Names a layer. Defining the same name at the same index again is fine; giving a
    // used index another name, or one name two indices, is a programming error.
    static void Define(int layer, std::string_view name);
    // The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }
};

}  // namespace Engine
