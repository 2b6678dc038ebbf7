#pragma once
// Timed sequences: routines whose steps are separated by waits of simulated seconds.
//
//     Sequence selectionScene::disableBtns() {
//         co_await wait(0.4f);
//         button("char1").disable();
//         co_await wait(3.0f);
//         showButtons();
//     }
//
// A controller creates one and hands it to run(); the first step runs at once, up to the first
// wait. The engine ends a sequence when it returns, when its owner component goes, or when its
// scene is left (also in the middle of a wait). An authoring fault inside a step ends that
// sequence only, and is logged with the sequence's name.
#include <coroutine>
#include <exception>
#include <source_location>
#include <string>
#include <utility>

namespace sky {

struct Wait {
    float seconds = 0;
};

inline Wait wait(float seconds) { return {seconds}; }

class Sequence {
public:
    struct promise_type {
        float pendingWait = -1;  // seconds of the wait the routine is suspended in, -1 when none
        std::exception_ptr failure;
        std::string name;

        explicit promise_type(std::source_location where = std::source_location::current())
            : name(shortName(where.function_name())) {}

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        auto await_transform(Wait w) {
            struct Awaiter {
                promise_type& promise;
                float seconds;
                bool await_ready() const noexcept { return false; }
                void await_suspend(std::coroutine_handle<>) noexcept { promise.pendingWait = seconds; }
                void await_resume() noexcept { promise.pendingWait = -1; }
            };
            return Awaiter{*this, w.seconds};
        }

        // "sky::Sequence game::selectionScene::disableBtns()" -> "selectionScene.disableBtns"
        static std::string shortName(const char* signature) {
            std::string s(signature);
            auto paren = s.find('(');
            if (paren != std::string::npos) s.resize(paren);
            auto space = s.rfind(' ');
            if (space != std::string::npos) s.erase(0, space + 1);
            auto last = s.rfind("::");
            if (last != std::string::npos) {
                auto prev = s.rfind("::", last == 0 ? 0 : last - 1);
                std::string method = s.substr(last + 2);
                std::string owner = s.substr(prev == std::string::npos ? 0 : prev + 2,
                                             last - (prev == std::string::npos ? 0 : prev + 2));
                return owner + "." + method;
            }
            return s;
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

}  // namespace sky
