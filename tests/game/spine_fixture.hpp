#pragma once
// The repair scene of the tests, started, with short ways to the controller and to what the
// trace says about one object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"
#include "support/repair_scene.hpp"
#include "support/started_game.hpp"

namespace spine {

class RepairScene : public test::GameTest {
protected:
    // Loads the repair scene; the controller starts on the first frame.
    void load(int index = 3) {
        h.scene(index, test::repairSceneJson());
        h.load(index);
    }
    void start(int index = 3) {
        load(index);
        h.frame();
    }

    game::treatmentScene& controller() { return h.find("treatmentScene").getComponent<game::treatmentScene>(); }
    game::GameManager& state() { return game::GameManager::Instance(h.world().platform()); }

    // Makes `number` the due tool and brings it in, then lets its components start.
    void offer(int number) {
        controller().toolNumber = number;
        controller().enableFirsttool();
        h.frame();
    }

    template <class T>
    bool has(std::string_view object) {
        return h.find(object).findComponent<T>() != nullptr;
    }

    // The objects of trace events of one kind with the given op, in order.
    std::vector<std::string> objectsOf(std::string_view ev, std::string_view op) const {
        std::vector<std::string> out;
        for (const auto& e : h.events(ev))
            if (e.value("op", "") == op) out.push_back(e["object"].get<std::string>());
        return out;
    }

    // "object/type" of every component the trace saw added (or removed).
    std::vector<std::string> components(std::string_view op) const {
        std::vector<std::string> out;
        for (const auto& e : h.events("component"))
            if (e["op"] == op) out.push_back(e["object"].get<std::string>() + "/" + e["type"].get<std::string>());
        return out;
    }

    bool removedDrag(std::string_view object) const {
        for (const auto& c : components("remove"))
            if (c == std::string(object) + "/Drag") return true;
        return false;
    }

    // Runs frames until a method is called by name (a tween completion, a button); how many
    // frames that took, or -1 when it did not come within `limit`.
    int framesUntilCall(std::string_view method, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            const auto before = h.events("call").size();
            h.frame();
            const auto calls = h.events("call");
            for (auto i = before; i < calls.size(); ++i)
                if (calls[i]["method"] == method) return n;
        }
        return -1;
    }
};

// The same, for tests that run once per row of a table.
template <class Row>
class RepairSceneFor : public RepairScene, public ::testing::WithParamInterface<Row> {};

}  // namespace spine
