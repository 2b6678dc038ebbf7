// A Session on a backend that keeps real time runs the fixed frames its clock says are due: one
// per frame's worth of time, a few at most after a stall, none to make up for a pause it was
// told to forget. The clock here is the test's own, so nothing depends on the machine's speed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "backends/headless/headless_backend.hpp"
#include "engine/engine.hpp"
#include "session.hpp"
#include "support/headless_parts.hpp"
#include "support/scripted_clock.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

class SessionClock : public ::testing::Test {
protected:
    SessionClock() {
        data_ = std::filesystem::temp_directory_path() / ("sky-session-" + std::to_string(std::random_device{}()));
        app::Options options;
        options.content = SKY_SOURCE_DIR "/content";
        options.assets = SKY_ASSETS_DIR;
        options.data = data_.string();
        options.platform = "Linux";
        *now_ = 100.0;  // any start: only differences count
        session_ = std::make_unique<app::Session>(options, sky::EngineOptions{}, test::headlessWith({.clock = std::make_shared<test::ScriptedClock>(now_)}));
    }
    ~SessionClock() override {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    // The frames one step ran.
    long long stepAt(double t) {
        *now_ = t;
        const long long before = session_->engine().frameNumber();
        EXPECT_TRUE(session_->step());
        return session_->engine().frameNumber() - before;
    }

    std::shared_ptr<double> now_ = std::make_shared<double>(0);
    std::filesystem::path data_;
    std::unique_ptr<app::Session> session_;
};

TEST_F(SessionClock, OneFramePerFramesWorthOfTimeAndNoneBeforeItIsDue) {
    const double start = *now_;
    EXPECT_EQ(stepAt(start), 1);
    // A minute of steps exactly a frame apart: one frame each, no drift either way.
    long long ran = 1;
    for (int i = 1; i <= 3600; ++i) {
        const long long n = stepAt(start + i * kFrame);
        ASSERT_EQ(n, 1) << "step " << i;
        ran += n;
    }
    EXPECT_EQ(ran, 3601);
    // Early: nothing is due yet, however often it is asked.
    const double last = start + 3600 * kFrame;
    EXPECT_EQ(stepAt(last + kFrame * 0.3), 0);
    EXPECT_EQ(stepAt(last + kFrame * 0.6), 0);
    EXPECT_EQ(stepAt(last + kFrame), 1);
    EXPECT_NEAR(session_->nextFrameAt(), last + 2 * kFrame, 1e-6);
}

TEST_F(SessionClock, TwiceTheRateOfStepsStillRunsSixtyFramesASecond) {
    const double start = *now_;
    long long ran = 0;
    for (int i = 0; i < 1200; ++i) ran += stepAt(start + i * kFrame / 2);  // 10 s of 120 Hz steps
    EXPECT_EQ(ran, 600);
}

TEST_F(SessionClock, AStallIsMadeUpOnlyAFewFramesAtATime) {
    const double start = *now_;
    ASSERT_EQ(stepAt(start), 1);
    struct Case {
        const char* what;
        double stall;  // seconds without a step
    };
    for (const Case& c : {Case{"three frames late", 3 * kFrame}, Case{"a second", 1.0}, Case{"a minute", 60.0}}) {
        SCOPED_TRACE(c.what);
        const double t = *now_ + c.stall;
        long long first = stepAt(t);
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 5) << "one step runs a few frames at most";
        long long caughtUp = first;
        for (int i = 0; i < 100; ++i) caughtUp += stepAt(t);  // asked again and again at the same moment
        EXPECT_LE(caughtUp, 10) << "a long stall is not raced through";
        EXPECT_GE(caughtUp, std::min<long long>(4, static_cast<long long>(c.stall / kFrame))) << "a short one is made up";
        // Then back to one frame per frame's worth.
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(stepAt(t + i * kFrame), 1);
    }
}

TEST_F(SessionClock, AfterAResyncThePauseIsForgotten) {
    const double start = *now_;
    ASSERT_EQ(stepAt(start), 1);
    *now_ = start + 30.0;  // the page was in the background
    session_->resync();
    EXPECT_EQ(stepAt(*now_), 1);
    EXPECT_EQ(stepAt(start + 30.0 + kFrame), 1);
    EXPECT_EQ(stepAt(start + 30.0 + 2 * kFrame), 1);
}

}  // namespace
