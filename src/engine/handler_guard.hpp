#pragma once
// The boundary where the engine enters game code: one press, drag or release, one contact, one
// method reached by name (a button, a tween completion, a message), one sequence step, a
// component's awake, start or update, the pointer filter. Every boundary keeps one policy, and
// this is the only place that writes it down:
//
// - An AuthoringFault (the scene lacks an object, a component or a frame that the code names)
//   ends the handler where it is thrown. It is reported once, with the handler's name; what the
//   handler did before stays done and the scene goes on.
// - Any other exception is a fault in the code, not in the scene: calling it an authoring fault
//   would hide it. It is not reported here and passes, unchanged, to whoever entered the engine
//   (the app, a test).
// - A handler entered while another runs joins it: its authoring fault ends the outermost one.
//   A handler that is a boundary of its own (a method reached by name, a sequence step) contains
//   its fault wherever it runs, so the handler that reached it goes on.
// - The count of running handlers is restored however a handler ends, so that the next event
//   meets the world as it would have without the exception.
#include <concepts>
#include <string_view>
#include <utility>

#include "platform/fault.hpp"

namespace sky {

// Runs fn; report(what) hears of an authoring fault that ends it. Other exceptions pass.
template <std::invocable Fn, std::invocable<std::string_view> Report>
void containAuthoringFault(Fn&& fn, Report&& report) {
    try {
        std::forward<Fn>(fn)();
    } catch (const AuthoringFault& fault) {
        std::forward<Report>(report)(fault.what());
    }
}

enum class HandlerNesting {
    joinRunning,  // inside another handler, a fault ends that one
    ownBoundary,  // a fault ends this handler only, wherever it runs
};

// Counts one running handler for as long as it lives.
class HandlerGuard {
public:
    HandlerGuard(int& depth, HandlerNesting nesting) noexcept : depth_(depth), saved_(depth) {
        if (nesting == HandlerNesting::ownBoundary) depth_ = 0;
        ++depth_;
    }
    ~HandlerGuard() { depth_ = saved_; }
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;

    // Runs the handler under the policy above.
    template <std::invocable Fn, std::invocable<std::string_view> Report>
    void run(Fn&& fn, Report&& report) {
        // Joined: the fault unwinds to the outermost handler, which reports it.
        if (depth_ > 1) std::forward<Fn>(fn)();
        else containAuthoringFault(std::forward<Fn>(fn), std::forward<Report>(report));
    }

private:
    int& depth_;
    int saved_;
};

}  // namespace sky
