#pragma once
// Runs timed sequences. Each belongs to the component that started it; it ends when it
// returns, when that component goes, or when the scene is left.
#include <string>
#include <vector>

#include "platform/sequence.hpp"

namespace sky {

class World;
class Component;

class SequenceRunner {
public:
    explicit SequenceRunner(World& world) : world_(world) {}
    ~SequenceRunner();

    void start(Component& owner, Sequence sequence);
    void run();  // the sequences whose wait has run out take their next step
    void dropOwner(const Component* owner);
    void clear();
    std::size_t size() const;

private:
    struct Running {
        Sequence::Handle handle;
        const Component* owner = nullptr;
        long long due = 0;
        bool dead = false;
    };
    // Resumes one step; true when the sequence goes on.
    bool step(Running& r);
    static bool over(const Running& r);
    void sweep();

    World& world_;
    std::vector<Running> running_;
    int depth_ = 0;
};

}  // namespace sky
