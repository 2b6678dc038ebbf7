#pragma once
// The backend's clock: whether the loop paces itself to the wall clock, and the time it reads.
namespace sky {

class Clock {
public:
    virtual ~Clock() = default;
    // Whether the loop should pace itself to the wall clock (a window) or run flat out.
    virtual bool realtime() const = 0;
    virtual double seconds() const = 0;  // a monotonic clock
    virtual void sleepUntil(double seconds) = 0;
};

}  // namespace sky
