#pragma once
// A real-time clock the test sets: a device as fast or as slow as the test says.
#include <memory>

#include "engine/backend_clock.hpp"

namespace test {

class ScriptedClock : public sky::Clock {
public:
    explicit ScriptedClock(std::shared_ptr<double> now) : now_(std::move(now)) {}
    bool realtime() const override { return true; }
    double seconds() const override { return *now_; }
    void sleepUntil(double) override {}

private:
    std::shared_ptr<double> now_;
};

}  // namespace test
