#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace kerbside {

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, NextFrame };

// A timed sequence: a coroutine that a behaviour starts and the engine resumes between frames.
//
//   Sequence ScoreCollector::NotEnoughMoneyC() {
//       NotEnoughMoney->SetActive(true);
//       co_await WaitSeconds{1};
//       NotEnoughMoney->SetActive(false);
//   }
//
// Coroutine frames come from a pool, so starting one per frame does not touch the heap once warm.
class Sequence {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitAmount = 0;
        std::exception_ptr error;

        Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Waits in game seconds: stretches with the time scale.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::GameSeconds;
        h.promise().waitAmount = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits in real seconds: goes on at any time scale.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::RealSeconds;
        h.promise().waitAmount = seconds;
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::NextFrame;
        h.promise().waitAmount = 0;
    }
    void await_resume() const noexcept {}
};

// Size-class free lists for coroutine frames; single-threaded, like everything on the game thread.
class SequenceFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Frames handed out by the heap since start (not from a free list): flat once warm.
    static uint64_t HeapAllocations();
};

}  // namespace kerbside
