#pragma once
// Frame routines: C++20 coroutines that run on a host component over several frames.
//
//   Engine::Routine Blink(Renderer& r) {
//       for (int i = 0; i < 3; ++i) {
//           r.SetVisible(false);
//           co_await Engine::WaitForSeconds{0.1f};
//           r.SetVisible(true);
//           co_await Engine::NextFrame{};
//       }
//   }
//   RoutineHandle h = StartCoroutine(Blink(renderer));   // inside a component
//
// A Routine has not started when it is created. StartCoroutine runs its first step at
// once, up to its first co_await; later steps run when what it awaits is due:
//   NextFrame{}               the next frame's routine step (after Update)
//   WaitForSeconds{s}         the first routine step at which game (scaled) time has
//                             advanced by s; at least one frame
//   WaitForSecondsRealtime{s} the same in unscaled time
//   WaitUntil{pred}           the first later routine step at which pred() is true
//   WaitWhile{pred}           the first later routine step at which pred() is false
//   WaitForFixedUpdate{}      right after the next fixed step (FixedUpdate, triggers)
//   WaitForEndOfFrame{}       the end of the current frame (after LateUpdate)
//   co_await Other(...)       runs another routine nested, first step at once, and
//                             continues when it ends; its exception surfaces here
// Routines resume after Update, in the order they were started. A routine ends when
// its body returns, when its host stops it (StopCoroutine / StopAllCoroutines), when
// its host component is destroyed, or when the host's object is deactivated; then its
// frame (and every nested frame) is destroyed and nothing of it runs again. Disabling
// the component alone does not stop its routines. An exception escaping a routine is
// logged with the host's name and ends that routine only.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        RoutineTask* task = nullptr;           // the running chain this frame belongs to
        std::coroutine_handle<> continuation;  // the routine that awaits this one
        std::exception_ptr exception;
    };

    // Awaiting a routine runs it nested inside the awaiting one.
    struct NestedAwaiter {
        Handle child;
        RoutineTask* task = nullptr;
        explicit NestedAwaiter(Handle awaited) : child(awaited) {}
        NestedAwaiter(const NestedAwaiter&) = delete;  // destroys the child it holds
        NestedAwaiter& operator=(const NestedAwaiter&) = delete;
        ~NestedAwaiter();
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // False for a default-constructed or moved-from routine.
    bool Valid() const { return static_cast<bool>(m_handle); }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter(Release()); }

    // Hands the coroutine frame to the caller (the scheduler).
    Handle Release() noexcept {
        Handle handle = m_handle;
        m_handle = {};
        return handle;
    }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

// What a started routine is known by; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class RoutineWaitKind { NextFrame, ScaledSeconds, RealSeconds, Until, While, FixedStep, EndOfFrame };

// Suspends the routine behind `handle` until the wait is due (used by the awaitables).
void SuspendRoutine(Routine::Handle handle, RoutineWaitKind kind, double seconds = 0.0,
                    std::function<bool()> predicate = {});

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, RoutineWaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, RoutineWaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, RoutineWaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SuspendRoutine(h, RoutineWaitKind::Until, 0.0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SuspendRoutine(h, RoutineWaitKind::While, 0.0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, RoutineWaitKind::FixedStep); }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendRoutine(h, RoutineWaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

}  // namespace Engine
