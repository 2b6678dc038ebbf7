#pragma once
// A routine that runs one slice per frame: `co_await NextFrame{}` gives the frame back to the
// loop, and `co_await other()` runs another routine to its end first. The gestures of the
// tools, the help for small hands, the autoplay and the monkey are written as such routines, so
// they read like what a child does, one touch after another.
#include <coroutine>
#include <exception>
#include <utility>

namespace game {

struct NextFrame {};

// Routines hand over to each other through the root's driver rather than by resuming one
// another (no symmetric transfer), so the browser build needs no tail calls.
class FrameTask {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // The root's state: the routine to resume next, and whether the frame was given back.
    struct Driver {
        Handle current;
        bool yielded = false;
    };

    struct promise_type {
        Driver* driver = nullptr;
        Handle continuation;
        std::exception_ptr failure;

        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToParent {
                bool await_ready() noexcept { return false; }
                void await_suspend(Handle h) noexcept {
                    promise_type& p = h.promise();
                    if (p.continuation) p.driver->current = p.continuation;
                }
                void await_resume() noexcept {}
            };
            return ToParent{};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        auto await_transform(NextFrame) {
            struct Yield {
                promise_type& promise;
                bool await_ready() noexcept { return false; }
                void await_suspend(Handle h) noexcept {
                    promise.driver->current = h;
                    promise.driver->yielded = true;
                }
                void await_resume() noexcept {}
            };
            return Yield{*this};
        }
        template <class Awaitable>
        decltype(auto) await_transform(Awaitable&& a) {
            return std::forward<Awaitable>(a);
        }
    };

    FrameTask() = default;
    explicit FrameTask(Handle h) : handle_(h) {}
    FrameTask(FrameTask&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    FrameTask& operator=(FrameTask&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~FrameTask() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it to its end, frame by frame.
    auto operator co_await() && {
        struct Child {
            Handle child;
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle parent) noexcept {
                child.promise().driver = parent.promise().driver;
                child.promise().continuation = parent;
                child.promise().driver->current = child;
            }
            void await_resume() {
                if (child.promise().failure) std::rethrow_exception(child.promise().failure);
            }
        };
        return Child{handle_};
    }

    // For the loop: runs the root up to its next frame.
    void step() {
        if (!handle_ || handle_.done()) return;
        if (!driver_.current) {
            driver_.current = handle_;
            handle_.promise().driver = &driver_;
        }
        driver_.yielded = false;
        while (!driver_.yielded && !handle_.done()) {
            const Handle next = driver_.current;
            next.resume();
            // A routine that ended with nobody to return to leaves the root done.
            if (next.done() && next == handle_) break;
        }
        if (handle_.done() && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
    }
    bool done() const { return !handle_ || handle_.done(); }

private:
    Handle handle_;
    Driver driver_;
};

}  // namespace game
