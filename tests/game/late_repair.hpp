#pragma once
// The repair scene started for the steps from the laser on: the controller, messages sent to
// it with the frame they arrive, and waiting for a method to be reached by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"
#include "support/repair_scene.hpp"
#include "support/started_game.hpp"

namespace test {

class LateRepair {
public:
    // Aeroplane 1 plays in scene 3, aeroplane 2 in scene 2; both scenes share one layout.
    explicit LateRepair(int aeroplane = 1) {
        game::GameManager::Instance(h.world().platform()).i_selectedChar = aeroplane;
        const int index = aeroplane == 1 ? 3 : 2;
        h.scene(index, repairSceneJson());
        h.load(index);
        // Past the start, when the fan and window buttons have been turned off.
        h.seconds(0.6);
        h.clearTrace();
    }

    std::unique_ptr<Harness> started_ = startGame();
    Harness& h = *started_;

    game::treatmentScene& controller() { return h.find("treatmentScene").getComponent<game::treatmentScene>(); }

    // Sends the message now and returns the frame it is recorded at.
    long long send(std::string_view method) {
        h.find("treatmentScene").send(method);
        return callFrame(method);
    }

    // The frame of the last call of the method on the controller, or -1.
    long long callFrame(std::string_view method) const {
        long long f = -1;
        for (const auto& e : h.trace())
            if (e["ev"] == "call" && e["method"] == method) f = e["f"].get<long long>();
        return f;
    }
    int callCount(std::string_view method) const {
        int n = 0;
        for (const auto& e : h.events("call"))
            if (e["method"] == method) ++n;
        return n;
    }

    // Runs frames until the condition holds; false if it does not within the time.
    bool runUntil(const std::function<bool()>& done, double maxSeconds) {
        for (long long i = 0, n = sky::framesFor(maxSeconds); i < n; ++i) {
            if (done()) return true;
            h.frame();
        }
        return done();
    }
    bool runUntilCalled(std::string_view method, double maxSeconds) {
        const int before = callCount(method);
        return runUntil([&] { return callCount(method) > before; }, maxSeconds);
    }
    bool runUntilTool(int number, double maxSeconds) {
        return runUntil([&] { return controller().toolNumber == number; }, maxSeconds);
    }

    sky::Vec3 at(std::string_view name) { return h.find(name).position(); }
    std::string frameOf(std::string_view name) { return h.find(name).sprite().frame(); }
};

inline void expectAt(sky::Vec3 actual, float x, float y, const std::string& what) {
    EXPECT_NEAR(actual.x, x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, y, 1e-4f) << what;
}

}  // namespace test
