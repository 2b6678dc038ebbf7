#pragma once
// A headless backend that draws: it keeps the last draw list the engine handed it, for tests of
// what is drawn and in which order.
#include <memory>

#include "support/headless_stand_in.hpp"

namespace test {

class DrawRecorder : public HeadlessStandIn {
public:
    explicit DrawRecorder(std::shared_ptr<sky::DrawList> last) : last_(std::move(last)) {}

    std::string_view name() const override { return "draw-recorder"; }
    bool draws() const override { return true; }
    void draw(const sky::DrawList& list) override { *last_ = list; }

private:
    std::shared_ptr<sky::DrawList> last_;
};

}  // namespace test
