// Tap targets a small hand can hit: every button of every authored scene is at least 9 mm
// across on a 4.7-inch phone held in landscape.
//
// How the size is worked out: such a phone's screen (16:9) is about 104 by 58 mm, and the
// camera fits its safe area of 10.6667 by 6 world units to the screen, so 6 units span the
// 58 mm height and one world unit is 58 / 6 = 9.67 mm. A button's target is the box that
// takes its taps: its collider when it has one, otherwise its sprite's world bounds, taken
// from the authored scene as loaded (the smallest size it is shown at: pulses only grow it).
// Its smaller side, in millimetres, must be 9 or more.
//
// Buttons covered, all found by walking the scenes rather than listed by hand: the title's
// play, more-games, rate and grown-ups buttons, the door's keys, tick and close keys and the
// corner's switches and close key; the selection's aeroplanes and back button; the
// instruction's next and back; the repair scenes' back, next, colour, seat, camera and fan
// buttons, the windows and the tyre dialog's buttons; the finale's home and replay. Backdrops
// and panels that only catch stray taps are buttons too and are measured with the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <fstream>

#include "engine/world.hpp"
#include "game/services/exhibit_ads.hpp"
#include "game/state/game_manager.hpp"
#include "support/started_game.hpp"

namespace {

constexpr float kViewHeightMm = 58.0f;
constexpr float kSafeHeightUnits = 6.0f;
constexpr float kMinimumMm = 9.0f;

struct Target {
    std::string name;
    float widthMm, heightMm;
};

std::vector<Target> buttonsOf(test::Harness& h) {
    std::vector<Target> out;
    sky::World& w = h.world();
    const float mmPerUnit = kViewHeightMm / kSafeHeightUnits;
    w.forEachObject([&](sky::ObjectId id, sky::ObjectData& o) {
        if (!o.button || o.destroyed) return;
        float width = 0, height = 0;
        const sky::Vec3 scale = [&] {
            sky::Vec3 s{1, 1, 1};
            for (sky::ObjectId at = id; const sky::ObjectData* d = w.get(at); at = d->parent) s = {s.x * d->scale.x, s.y * d->scale.y, 1};
            return s;
        }();
        for (const auto& c : o.colliders) {
            if (c.removed) continue;
            width = std::max(width, std::abs(c.size.x * scale.x));
            height = std::max(height, std::abs(c.size.y * scale.y));
        }
        if (width == 0 && o.sprite) {
            const sky::Bounds b = w.spriteWorldBounds(id);
            width = b.max.x - b.min.x;
            height = b.max.y - b.min.y;
        }
        out.push_back({o.name, width * mmPerUnit, height * mmPerUnit});
    });
    return out;
}

}  // namespace

TEST(TapTargets, EveryButtonIsAtLeastNineMillimetresAcrossOnASmallPhone) {
    const auto content = std::filesystem::path(SKY_SOURCE_DIR) / "content";
    const auto index = nlohmann::json::parse(std::ifstream(content / "scenes" / "index.json"));
    int measured = 0;
    for (const auto& [key, file] : index.items()) {
        const auto h = test::startGame({.content = content});
        h->load(std::stoi(key));
        for (const Target& t : buttonsOf(*h)) {
            SCOPED_TRACE(file.get<std::string>() + ": " + t.name);
            EXPECT_GE(std::min(t.widthMm, t.heightMm), kMinimumMm) << t.widthMm << " x " << t.heightMm << " mm";
            ++measured;
        }
    }
    EXPECT_GT(measured, 30) << "the scenes' buttons were found";
}
