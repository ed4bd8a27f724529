#pragma once
// Runs the routines of one world: starts them on a host, resumes them at the frame
// loop's routine points in start order, and ends them with their host. See Routine.h
// for what each awaitable waits for.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/world/FramePhase.h"

namespace Engine {

class Component;
class World;
class RoutineScheduler;

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::NextFrame;
    std::int64_t frame = 0;  // frame in which the routine suspended
    FramePhase phase = FramePhase::Idle;
    std::int64_t fixedSteps = 0;  // fixed steps completed when it suspended
    double until = 0.0;           // time (scaled or real) at which a seconds-wait is due
    std::function<bool()> predicate;
};

// One started routine with the frames of its nested routines (root first).
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Component* host = nullptr;
    std::vector<Routine::Handle> frames;
    RoutineWait wait;
    bool running = false;
    bool ended = false;

    RoutineTask() = default;
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;
    ~RoutineTask();
    void DestroyFrames();
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step now. An invalid routine or an inactive host is
    // logged and answers an invalid handle.
    RoutineHandle Start(Component& host, Routine routine);
    // Ends one routine of `host` (a handle of another host is ignored).
    void Stop(const Component& host, RoutineHandle handle);
    void StopAll(const Component& host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Resume points of the frame loop.
    void ResumeFrame();
    void ResumeFixedStep();
    void ResumeEndOfFrame();

    // Called by the awaitables.
    void Suspend(RoutineTask& task, RoutineWaitKind kind, double seconds, std::function<bool()> predicate);

private:
    enum class Pass { Frame, FixedStep, EndOfFrame };
    void ResumePass(Pass pass);
    bool IsDue(RoutineTask& task, Pass pass);
    void Resume(RoutineTask& task);
    void End(RoutineTask& task);
    void LogFailure(const RoutineTask& task, std::exception_ptr error) const;
    void Compact();

    World& m_world;
    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    std::uint64_t m_nextId = 1;
    int m_passDepth = 0;
};

}  // namespace Engine
