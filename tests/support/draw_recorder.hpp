#pragma once
// A screen that keeps the last draw list the engine handed it, for tests of what is drawn and
// in which order. It is the headless backend's size.
#include <memory>

#include "engine/backend_screen.hpp"

namespace test {

class DrawRecorder : public sky::Screen {
public:
    explicit DrawRecorder(std::shared_ptr<sky::DrawList> last) : last_(std::move(last)) {}

    sky::Vec2 size() const override { return {1920, 1080}; }
    void draw(const sky::DrawList& list) override { *last_ = list; }
    bool captureLastFrame(const std::filesystem::path&, std::string& error) override {
        error = "the test's screen keeps the list, not a picture";
        return false;
    }

private:
    std::shared_ptr<sky::DrawList> last_;
};

}  // namespace test
