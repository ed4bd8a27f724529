#pragma once
// Names of the object layers the game uses, and their indices.

namespace ZBGameplay {

struct Layers {
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* TRANSPARENT_FX = "TransparentFX";
    static constexpr const char* IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr const char* WATER = "Water";
    static constexpr const char* UI = "UI";
    static constexpr const char* POST_PROCESSING = "PostProcessing";
    static constexpr const char* CHARACTER = "Character";
    static constexpr const char* RAGDOLL = "Ragdoll";
    static constexpr const char* TRACK = "Track";
    static constexpr const char* GATE = "Gate";

    // Names the game's own layers in the engine (the built-in ones are named already).
    static void Define();
};

}  // namespace ZBGameplay
