#pragma once
// The repair scene for the steps up to the air pump: the controller, contacts made by putting
// a tool on a mark for one physics step, and the frames at which methods are reached by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"
#include "game/tools/Drag.hpp"
#include "game/tools/scaleAim.hpp"
#include "support/repair_scene.hpp"
#include "support/started_game.hpp"

namespace test::early {

// Objects added to the end of a scene's object list (JSON object texts, comma separated).
inline std::string withObjects(std::string scene, const std::string& objects) {
    scene.insert(scene.rfind(']'), ",\n" + objects);
    return scene;
}

// Somewhere no mark and no tool is.
inline constexpr sky::Vec3 kAway{20, 20, 0};

// Puts the tool on the mark for one frame and takes it away for one, so that every call
// begins exactly one new contact.
inline void touch(Harness& h, std::string_view tool, std::string_view mark) {
    sky::Vec3 at = h.find(mark).position();
    at.z = 0;
    h.find(tool).setPosition(at);
    h.frame();
    h.find(tool).setPosition(kAway);
    h.frame();
}

// Touches the marks `family` from..to one after the other.
inline void touchAll(Harness& h, std::string_view tool, std::string_view family, int from, int to) {
    for (int i = from; i <= to; ++i) touch(h, tool, std::string(family) + std::to_string(i));
}

class RepairScene {
public:
    explicit RepairScene(const std::string& json = repairSceneJson()) {
        h.scene(3, json);
        h.load(3);
        h.frame();
    }

    std::unique_ptr<Harness> started_ = startGame();
    Harness& h = *started_;

    game::treatmentScene& controller() { return h.find("treatmentScene").getComponent<game::treatmentScene>(); }

    // Makes tool `number` the live one, as the end of the step before would.
    void makeLive(int number) {
        controller().toolNumber = number;
        controller().enableFirsttool();
        h.frame();
    }

    // A tool held still at a size of our choosing: no pulse changes its collider.
    void holdStill(std::string_view tool, float scale) {
        sky::Object o = h.find(tool);
        o.removeComponent<game::scaleAim>();
        sky::tween::stop(o);
        o.setLocalScale({scale, scale, 1});
        h.frame();
    }

    bool hasDrag(std::string_view tool) { return h.find(tool).findComponent<game::Drag>() != nullptr; }

    // Sends the message to the controller now and returns the frame it is recorded at.
    long long send(std::string_view method) {
        h.find("treatmentScene").send(method);
        return callFrames(method).back();
    }

    // Frames of every call of the method by name, in order.
    std::vector<long long> callFrames(std::string_view method) const {
        std::vector<long long> frames;
        for (const auto& e : h.events("call"))
            if (e["method"] == method) frames.push_back(e["f"].get<long long>());
        return frames;
    }

    // Runs frames until the condition holds; false if it does not within the time.
    bool runUntil(const std::function<bool()>& done, double maxSeconds) {
        for (long long i = 0, n = sky::framesFor(maxSeconds); i < n; ++i) {
            if (done()) return true;
            h.frame();
        }
        return done();
    }
};

// The op ("play", "stop") of the last trace event of that kind ("audio", "particles") on the
// object, or "" when there is none. A particle system counts as playing while its particles
// live, so what the code asked for is read from the trace.
inline std::string lastOp(const Harness& h, std::string_view ev, std::string_view object) {
    std::string op;
    for (const auto& e : h.events(ev))
        if (e["object"] == object) op = e["op"].get<std::string>();
    return op;
}

inline void expectNear(sky::Vec3 actual, sky::Vec3 expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace test::early
