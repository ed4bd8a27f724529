#pragma once
// Where the world's frame loop is. Objects and routines use it to decide what is due.

namespace Engine {

enum class FramePhase {
    Idle,         // between frames (or before the first)
    Dispatch,     // draining work posted to the main thread
    Starting,     // pending Start calls
    FixedStep,    // FixedUpdate, triggers, fixed-step routines
    Update,       // Update
    Routines,     // per-frame routine steps
    LateUpdate,   // LateUpdate
    EndOfFrame,   // end-of-frame routines
    Destruction,  // deferred destruction
};

// True for the phases of a frame that come before its end-of-frame routines.
constexpr bool IsBeforeEndOfFrame(FramePhase phase) {
    return phase != FramePhase::Idle && phase != FramePhase::EndOfFrame && phase != FramePhase::Destruction;
}

}  // namespace Engine
