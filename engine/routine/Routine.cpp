#include "engine/routine/Routine.h"

#include <cassert>

#include "engine/routine/RoutineScheduler.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // A routine that was never started owns its (unstarted) frame.
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    // A nested routine hands control back to the routine awaiting it; a root one stops
    // and lets its scheduler see that it is done.
    std::coroutine_handle<> continuation = finished.promise().continuation;
    return continuation ? continuation : std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
    task = parent.promise().task;
    assert(task && "co_await of a routine inside a routine that no host started");
    Handle started = child;
    child = {};
    started.promise().task = task;
    started.promise().continuation = parent;
    task->frames.push_back(started);  // the task owns every frame of the chain
    return started;                   // the nested routine's first step runs now
}

void Routine::NestedAwaiter::await_resume() {
    if (!task) return;
    assert(!task->frames.empty() && task->frames.back().done() && "a nested routine resumed its parent early");
    Handle finished = task->frames.back();
    task->frames.pop_back();
    std::exception_ptr error = finished.promise().exception;
    finished.destroy();
    if (error) std::rethrow_exception(error);
}

Routine::NestedAwaiter::~NestedAwaiter() {
    if (child) child.destroy();
}

void SuspendRoutine(Routine::Handle handle, RoutineWaitKind kind, double seconds, std::function<bool()> predicate) {
    RoutineTask* task = handle.promise().task;
    assert(task && "a routine awaited a wait without being started by a host (StartCoroutine)");
    assert(!task->frames.empty() && task->frames.back() == handle && "only the innermost routine of a chain can wait");
    task->scheduler->Suspend(*task, kind, seconds, std::move(predicate));
}

}  // namespace Engine
