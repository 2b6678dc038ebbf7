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

class FrameTask {
public:
    struct promise_type {
        std::coroutine_handle<promise_type>* current = nullptr;  // the root's slot: who runs next frame
        std::coroutine_handle<> continuation;
        std::exception_ptr failure;

        FrameTask get_return_object() { return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto parent = h.promise().continuation;
                    return parent ? parent : std::noop_coroutine();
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
                void await_suspend(std::coroutine_handle<promise_type> h) noexcept { *promise.current = h; }
                void await_resume() noexcept {}
            };
            return Yield{*this};
        }
        template <class Awaitable>
        decltype(auto) await_transform(Awaitable&& a) {
            return std::forward<Awaitable>(a);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().current = parent.promise().current;
                child.promise().continuation = parent;
                return child;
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
        if (!current_) {
            current_ = handle_;
            handle_.promise().current = &current_;
        }
        current_.resume();
        if (handle_.done() && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
    }
    bool done() const { return !handle_ || handle_.done(); }

private:
    Handle handle_;
    Handle current_;
};

}  // namespace game
