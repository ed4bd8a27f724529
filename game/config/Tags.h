/*
 * Keeps the tag strings in one place so that comparisons share one spelling. The text has to match
 * the tags on the objects exactly; a misspelt value still compiles and simply fails to match.
 */
#pragma once
// Object tags the game compares against.

namespace ZBGameplay {

// These are plain character pointers, so compare them as string contents: == between two const
// char* compares addresses.
struct Tags {
    static constexpr const char* UNTAGGED = "Untagged";
    static constexpr const char* RESPAWN = "Respawn";
    static constexpr const char* FINISH = "Finish";
    static constexpr const char* EDITOR_ONLY = "EditorOnly";
    static constexpr const char* MAIN_CAMERA = "MainCamera";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    static constexpr const char* RAMP = "Ramp";
    static constexpr const char* DEAD_AREA = "DeadArea";
    // Same text as Layers::GATE but a separate concept: tagging an object does not put it on the
    // gate layer.
    static constexpr const char* GATE = "Gate";
    static constexpr const char* GOOD_COLLECTIBLE = "GoodCollectible";
    static constexpr const char* BAD_COLLECTIBLE = "BadCollectible";
    static constexpr const char* CAM_TRANSITION_TRIGGER = "CamTransitionTrigger";
    static constexpr const char* SHOW_QUESTION = "ShowQuestion";
};

}  // namespace ZBGameplay
