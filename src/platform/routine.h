#pragma once
// Timed sequences: C++20 coroutines that wait in scaled game time.
//
//   Routine GameFailed() { co_await wait(0.5f); FailPanel->setActive(true); }
//   startRoutine(GameFailed());
//
// A started routine runs at once up to its first wait, then resumes after `update` in the frame
// in which its wait is over. It ends with its behaviour's object (deactivated or destroyed).
// Its frame comes from the engine's kept frames, so starting one in a warm frame allocates nothing.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

class [[nodiscard]] Routine {
public:
    struct promise_type {
        double resumeAt = 0.0;  // scaled game time at which the wait is over, seconds
        unsigned long long suspendedFrame = 0;
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable returned by Behaviour::wait: suspends for `seconds` of scaled game time.
// A wait of 0 or less resumes in the next frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};
