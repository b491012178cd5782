// Routines: C++20 coroutines owned by the component that starts them.
//   Routine InGameGUI::permit_to_fire() { co_await wait_seconds(0.3f); can_fire = true; }
// A routine runs at once until its first wait; the world resumes it when the
// wait is over (step 6 of the frame, or at the end of the frame). Routines stop
// when their object is deactivated or destroyed, or on stop_all_routines();
// disabling the component does not stop them. Game-second waits stand still at
// time scale 0; frame waits do not.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

// Routine frames come from free lists kept per size class, so a routine started every
// frame (a bullet's lifetime, a wait for a reload) costs no heap allocation once the
// lists hold enough frames. Frames larger than the biggest class use the heap.
void* allocate_routine_frame(std::size_t size);
void free_routine_frame(void* frame, std::size_t size) noexcept;

enum class WaitKind : std::uint8_t { none, next_frame, game_seconds, real_seconds, until, end_of_frame, routine };

struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::none;
        double until_time = 0.0;
        std::function<bool()> predicate;
        std::uint32_t child = 0;  // routine id waited on
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        static void* operator new(std::size_t size) { return allocate_routine_frame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { free_routine_frame(frame, size); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await another routine: it starts on the same component and the caller
    // resumes once it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle handle_{};
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter next_frame() { return {WaitKind::next_frame, 0.0, {}}; }
inline WaitAwaiter wait_seconds(double s) { return {WaitKind::game_seconds, s, {}}; }
inline WaitAwaiter wait_realtime(double s) { return {WaitKind::real_seconds, s, {}}; }
inline WaitAwaiter end_of_frame() { return {WaitKind::end_of_frame, 0.0, {}}; }
inline WaitAwaiter wait_until(std::function<bool()> pred) { return {WaitKind::until, 0.0, std::move(pred)}; }

}  // namespace eng
