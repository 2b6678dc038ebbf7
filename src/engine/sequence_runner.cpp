#include "engine/sequence_runner.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace sky {

SequenceRunner::~SequenceRunner() { clear(); }

std::size_t SequenceRunner::size() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& r) { return !over(r); }));
}

// Marked dead, or done without being marked: a step that let an exception pass leaves nobody
// to mark it, and a done coroutine must never be resumed.
bool SequenceRunner::over(const Running& r) { return r.dead || r.handle.done(); }

bool SequenceRunner::step(Running& r) {
    const Sequence::Handle h = r.handle;
    const std::string name = h.promise().name;
    {
        const HandlerGuard inStep(depth_, HandlerNesting::joinRunning);
        // The step is a handler of its own, even when a handler started the sequence: a fault
        // ends this sequence only. The coroutine keeps what it threw; thrown again here, it
        // meets the same policy as any handler's.
        world_.runHandler(
            name,
            [h] {
                h.resume();
                if (h.promise().failure) std::rethrow_exception(h.promise().failure);
            },
            HandlerNesting::ownBoundary);
    }
    if (h.done()) return false;
    r.due = world_.frame() + framesFor(h.promise().pendingWait);
    return true;
}

void SequenceRunner::start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return;
    Running r{sequence.release(), &owner, 0, false};
    running_.push_back(r);
    const std::size_t index = running_.size() - 1;
    // The first step runs at once, up to the first wait.
    Running copy = running_[index];
    const bool goesOn = step(copy);
    // `running_` may have grown meanwhile; find ours again by handle.
    for (auto& entry : running_)
        if (entry.handle == copy.handle) {
            if (!goesOn) entry.dead = true;
            else entry.due = copy.due;
        }
    if (depth_ == 0) sweep();
}

void SequenceRunner::run() {
    const long long now = world_.frame();
    // Only the sequences that were running when the pass began: one started by a step has run
    // its first step already, and taking it again here would let a zero wait restart a
    // sequence for ever inside one frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (over(running_[i]) || running_[i].due > now) continue;
        Running copy = running_[i];
        const bool goesOn = step(copy);
        if (!running_[i].dead) {
            if (!goesOn) running_[i].dead = true;
            else running_[i].due = copy.due;
        }
    }
    sweep();
}

void SequenceRunner::dropOwner(const Component* owner) {
    for (auto& r : running_)
        if (r.owner == owner) r.dead = true;
    if (depth_ == 0) sweep();
}

void SequenceRunner::clear() {
    for (auto& r : running_) r.dead = true;
    if (depth_ == 0) sweep();
}

void SequenceRunner::sweep() {
    for (auto& r : running_)
        if (r.handle && over(r)) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(running_, [](const Running& r) { return !r.handle; });
}

}  // namespace sky
