#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Something a timed routine can wait for (a scene load, a download).
class AsyncWaitable {
public:
    virtual ~AsyncWaitable() = default;
    virtual bool isDone() const = 0;
};

// Identifies a running routine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitForSeconds {
    float seconds; // scaled game time
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct NextFrame {};

// What a suspended routine waits for; the scheduler turns relative waits into absolute ones.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Predicate, Async, Routine } kind = Kind::NextFrame;
    double seconds = 0;      // relative, as awaited
    double until = 0;        // absolute scaled time, set by the scheduler
    uint64_t afterFrame = 0; // set by the scheduler
    std::function<bool()> predicate;
    std::shared_ptr<const AsyncWaitable> async;
    uint64_t routineId = 0;
    bool resolved = false;
};

class Routine;

// A timed routine: a C++20 coroutine returning Routine, started with Component::StartCoroutine.
// Inside, `co_await WaitForSeconds{1.5f}`, `co_await WaitUntil{pred}`, `co_await NextFrame{}`,
// `co_await asyncOperation` (a shared_ptr to an AsyncWaitable) or `co_await OtherRoutine()`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::unique_ptr<Routine> pendingChild; // set while awaiting a nested routine
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        auto await_transform(WaitForSeconds w) {
            wait = {};
            wait.kind = RoutineWait::Kind::Seconds;
            wait.seconds = w.seconds;
            return std::suspend_always{};
        }
        auto await_transform(WaitUntil w) {
            wait = {};
            wait.kind = RoutineWait::Kind::Predicate;
            wait.predicate = std::move(w.predicate);
            return std::suspend_always{};
        }
        auto await_transform(NextFrame) {
            wait = {};
            return std::suspend_always{};
        }
        template <class T>
        auto await_transform(const std::shared_ptr<T>& op) {
            wait = {};
            wait.kind = RoutineWait::Kind::Async;
            wait.async = op;
            return std::suspend_always{};
        }
        auto await_transform(RoutineHandle h) {
            wait = {};
            wait.kind = RoutineWait::Kind::Routine;
            wait.routineId = h.id;
            return std::suspend_always{};
        }
        std::suspend_always await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

inline std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    wait = {};
    wait.kind = RoutineWait::Kind::Routine;
    pendingChild = std::make_unique<Routine>(std::move(child));
    return {};
}

} // namespace engine
