/*
 * Runs coroutines as tasks, each holding a chain of frames from the root routine to the innermost
 * nested one. Start runs the first step at once; a routine that awaits a wait comes back through
 * Suspend, which records what it waits for and when it began. Three passes then walk the tasks,
 * ask IsDue and resume those whose wait has ended. Game code inside a step may start or stop
 * routines, so ending a task only marks it while it runs, and ended tasks leave the list after the
 * outermost pass.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/world/World.h"

namespace Engine {
namespace {
// A seconds-wait this close to its due time counts as due, so stepped frames land
// exactly despite rounding (0.1 * 4 in doubles, a wait of 0.2f seconds in floats).
constexpr double kDueTolerance = 1e-5;
}  // namespace

RoutineTask::~RoutineTask() {
    DestroyFrames();
}

void RoutineTask::DestroyFrames() {
    // Innermost first: a nested frame goes before the frame that awaits it.
    while (!frames.empty()) {
        Routine::Handle frame = frames.back();
        // Popped before it is destroyed, so a destructor that gets back here does not find the
        // same frame and destroy it twice.
        frames.pop_back();
        frame.destroy();
    }
}

RoutineScheduler::RoutineScheduler(World& world) : m_world(world) {}

RoutineScheduler::~RoutineScheduler() {
    // Frames may run destructors that stop other routines; take the tasks out first.
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    tasks.swap(m_tasks);
    for (auto& task : tasks) task->ended = true;
    tasks.clear();
}

// When the start is refused, the routine parameter still owns its frame and destroys it, and the
// caller gets an invalid handle.
RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid()) {
        Log::Error("Routine",
                   "StartCoroutine on \"" + host.Name() + "\" (" + host.TypeName() + ") got an empty routine");
        return {};
    }
    if (!host.GetGameObject().ActiveInHierarchy()) {
        Log::Error("Routine", "cannot start a routine on \"" + host.Name() + "\" (" + host.TypeName() +
                                  "): its object is inactive");
        return {};
    }
    auto owned = std::make_unique<RoutineTask>();
    // The task lives on the heap, so this reference holds even if the first step starts more
    // routines and m_tasks reallocates.
    RoutineTask& task = *owned;
    task.scheduler = this;
    task.id = m_nextId++;
    task.host = &host;
    task.frames.push_back(routine.Release());
    // Must be set before the first step, because awaiting a wait or a nested routine finds its
    // task through the promise.
    task.frames.front().promise().task = &task;
    task.wait.frame = m_world.Time().FrameCount();
    m_tasks.push_back(std::move(owned));
    const RoutineHandle handle{task.id};
    Resume(task);  // the first step runs in the frame it is started
    return handle;
}

void RoutineScheduler::Stop(const Component& host, RoutineHandle handle) {
    if (!handle.Valid()) return;
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        RoutineTask& task = *m_tasks[i];
        if (task.id != handle.id) continue;
        // A handle that belongs to another host is ignored.
        if (task.host == &host) End(task);
        return;
    }
}

void RoutineScheduler::StopAll(const Component& host) {
    // Walks by index because destroying frames can run code that starts routines and grows the
    // list.
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        RoutineTask& task = *m_tasks[i];
        if (task.host == &host && !task.ended) End(task);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle.Valid()) return false;
    for (const auto& task : m_tasks) {
        // An ended task can stay in the list until the next Compact, so finding its id is not
        // enough.
        if (task->id == handle.id) return !task->ended;
    }
    return false;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& task) { return !task->ended; }));
}

// Takes a snapshot of the frame, phase and fixed step count that IsDue later compares with the
// current ones.
void RoutineScheduler::Suspend(RoutineTask& task, RoutineWaitKind kind, double seconds,
                               std::function<bool()> predicate) {
    const Time& time = m_world.Time();
    RoutineWait& wait = task.wait;
    wait.kind = kind;
    wait.frame = time.FrameCount();
    wait.phase = m_world.Phase();
    wait.fixedSteps = time.FixedStepCount();
    wait.predicate = std::move(predicate);
    wait.until = 0.0;
    // A wait of 0.5 begun at time 2.0 is due at 2.5.
    if (kind == RoutineWaitKind::ScaledSeconds) wait.until = time.CurrentTimeAsDouble() + seconds;
    if (kind == RoutineWaitKind::RealSeconds) wait.until = time.UnscaledTimeAsDouble() + seconds;
}

void RoutineScheduler::ResumeFrame() {
    ResumePass(Pass::Frame);
}
void RoutineScheduler::ResumeFixedStep() {
    ResumePass(Pass::FixedStep);
}
void RoutineScheduler::ResumeEndOfFrame() {
    ResumePass(Pass::EndOfFrame);
}

void RoutineScheduler::ResumePass(Pass pass) {
    // Counts nested passes. Only the outermost one compacts, since erasing in an inner pass would
    // shift the indices the outer loop is still using.
    ++m_passDepth;
    // Routines started during the pass are appended; their waits are not due in it.
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        RoutineTask& task = *m_tasks[i];
        if (IsDue(task, pass)) Resume(task);
    }
    --m_passDepth;
    if (m_passDepth == 0) Compact();
}

bool RoutineScheduler::IsDue(RoutineTask& task, Pass pass) {
    // A running task has its step on the call stack, and resuming a coroutine that is not
    // suspended is undefined.
    if (task.ended || task.running) return false;
    // Most routines wait for the frame pass: the other passes pass them by at once.
    const RoutineWaitKind kind = task.wait.kind;
    const Pass ends = kind == RoutineWaitKind::FixedStep    ? Pass::FixedStep
                      : kind == RoutineWaitKind::EndOfFrame ? Pass::EndOfFrame
                                                            : Pass::Frame;
    if (ends != pass) return false;
    // A host whose destruction was asked for runs nothing more; it ends this frame.
    if (task.host->IsDestroyRequested() || task.host->GetGameObject().IsDestroyRequested()) return false;
    const RoutineWait& wait = task.wait;
    const Time& time = m_world.Time();
    const bool laterFrame = time.FrameCount() > wait.frame;
    switch (wait.kind) {
        case RoutineWaitKind::NextFrame:
            return pass == Pass::Frame && laterFrame;
        case RoutineWaitKind::ScaledSeconds:
            // Needing a later frame makes a wait of 0 seconds last until the next one. With a due
            // time of 2.0, a clock at 1.999995 already passes.
            return pass == Pass::Frame && laterFrame && time.CurrentTimeAsDouble() + kDueTolerance >= wait.until;
        case RoutineWaitKind::RealSeconds:
            return pass == Pass::Frame && laterFrame && time.UnscaledTimeAsDouble() + kDueTolerance >= wait.until;
        case RoutineWaitKind::Until:
        case RoutineWaitKind::While: {
            if (pass != Pass::Frame || !laterFrame) return false;
            try {
                // A missing predicate counts as true: WaitUntil goes on in the next frame, while
                // WaitWhile keeps waiting.
                const bool holds = !wait.predicate || wait.predicate();
                return wait.kind == RoutineWaitKind::Until ? holds : !holds;
            } catch (...) {
                // The predicate runs outside the coroutine, so the routine's body cannot catch
                // this exception; the task just ends.
                LogFailure(task, std::current_exception());
                End(task);
                return false;
            }
        }
        case RoutineWaitKind::FixedStep:
            // A wait begun after step 7 needs the count to reach 8, so it cannot end in the pass
            // that began it.
            return pass == Pass::FixedStep && time.FixedStepCount() > wait.fixedSteps;
        case RoutineWaitKind::EndOfFrame:
            return pass == Pass::EndOfFrame && (laterFrame || IsBeforeEndOfFrame(wait.phase));
    }
    return false;
}

// Resumes the innermost frame. When a nested routine finishes, control passes straight to its
// parent within the same call, so the chain may be shorter afterwards. The root stays in front
// throughout, as End leaves the frames of a running task alone.
void RoutineScheduler::Resume(RoutineTask& task) {
    assert(!task.frames.empty() && "resuming a routine without frames");
    task.running = true;
    task.frames.back().resume();
    task.running = false;
    Routine::Handle root = task.frames.front();
    if (root.done()) {
        // Only the root needs checking: a nested routine's exception is rethrown in its parent,
        // and reaches the root if nobody catches it.
        if (root.promise().exception) LogFailure(task, root.promise().exception);
        End(task);
    } else if (task.ended) {
        // Stopped during its own step: its frames go now that it has suspended.
        task.DestroyFrames();
    }
}

void RoutineScheduler::End(RoutineTask& task) {
    task.ended = true;
    // A routine that stops itself is still executing, and destroying a frame that is not suspended
    // is undefined. Resume destroys the frames once the step returns.
    if (!task.running) task.DestroyFrames();
}

void RoutineScheduler::LogFailure(const RoutineTask& task, std::exception_ptr error) const {
    std::string what = "a non-standard exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        what = exception.what();
    } catch (...) {
    }
    Log::Error("Routine", "routine on \"" + task.host->Name() + "\" (" + task.host->TypeName() + ") failed: " + what);
}

// An ended task that is still running is kept, because Resume touches it again after the step
// returns.
void RoutineScheduler::Compact() {
    // Ended tasks have no frames left, so dropping them runs no game code.
    std::erase_if(m_tasks, [](const std::unique_ptr<RoutineTask>& task) { return task->ended && !task->running; });
}

}  // namespace Engine
