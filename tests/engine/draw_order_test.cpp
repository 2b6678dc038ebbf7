// What the engine draws and in which order, and that a press goes to the object drawn on top
// where the finger is: the hit test and the draw order must tell the same story.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "support/draw_recorder.hpp"
#include "support/harness.hpp"
#include "support/probe.hpp"

namespace {

// Every test object's colour carries its number in red (n / 100), so a quad names its object.
struct Sprite {
    std::string name;
    // Must differ between the objects of a scene, since it is all that tells their quads apart.
    int number;
    int order;
    // A smaller z is nearer to the viewer and is drawn later within the same order.
    float x, z;
    float alpha = 1;
    bool active = true;
};

// Numbers are written as decimals, so object 2 gets a red of 0.020000. The name goes in unescaped
// and must not hold a quote. The Probe is there so that the object can take a press.
std::string spriteJson(const Sprite& s) {
    return R"({"name": ")" + s.name + R"(", "position": [)" + std::to_string(s.x) + ", 0, " + std::to_string(s.z) +
           R"(], "active": )" + (s.active ? "true" : "false") +
           R"(, "sprite": {"collection": "test", "frame": "box", "order": )" + std::to_string(s.order) +
           R"(, "color": [)" + std::to_string(s.number / 100.0) + ", 0, 0, " + std::to_string(s.alpha) +
           R"(]}, "components": [{"type": "Probe"}]})";
}

// The text passed as more is added as it stands: one or several objects with commas between them,
// but none at either end. A length above 1 means something already follows the opening bracket, so
// a comma is due.
std::string objects(const std::vector<Sprite>& sprites, const std::string& more = {}) {
    std::string json = "[";
    for (const auto& s : sprites) json += (json.size() > 1 ? ", " : "") + spriteJson(s);
    if (!more.empty()) json += (json.size() > 1 ? ", " : "") + more;
    return json + "]";
}

// Rounds instead of cutting off, because the red has been through decimal text and may come back
// slightly low: 2.9999 has to give 3, not 2.
int numberOf(const sky::Quad& q) { return static_cast<int>(std::lround(q.color.r * 100)); }

// Keeps the order of the list, which is back to front.
std::vector<int> drawn(const sky::DrawList& list) {
    std::vector<int> out;
    for (const auto& q : list.quads) out.push_back(numberOf(q));
    return out;
}

// Here last must stay declared before h, because members are initialised in that order and the
// recorder inside h is built from it. After each frame it holds that frame's quads alone, not a
// growing list.
struct Drawing {
    std::shared_ptr<sky::DrawList> last = std::make_shared<sky::DrawList>();
    test::Harness h{test::probeRegistry(), "Linux", {}, {.screen = std::make_shared<test::DrawRecorder>(last)}};
};

// The number of the last quad whose box holds the point: what the player sees there.
int topAt(const sky::DrawList& list, sky::Vec2 p) {
    // Stays -1 when no quad holds the point. Later quads are drawn over earlier ones, so each hit
    // replaces the one before it.
    int top = -1;
    for (const auto& q : list.quads) {
        // The box is taken from the smallest and largest corner, whatever order the corners come
        // in. It matches the quad exactly only while the quad is not rotated, as here.
        float minX = q.corners[0].x, maxX = q.corners[0].x, minY = q.corners[0].y, maxY = q.corners[0].y;
        for (const auto& c : q.corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        if (p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY) top = numberOf(q);
    }
    return top;
}

struct Overlap {
    const char* what;
    Sprite first, second;  // in scene order; both 1x1 boxes overlapping about x = 0.25
    // The one name expected from both the draw list and the press.
    const char* onTop;
};

// Asks two separate parts of the engine the same question, the recorded quads and the input trace,
// so a change to the sorting of only one of them fails here.
TEST(DrawOrder, ThePressGoesToTheObjectDrawnOnTopWhereTwoOverlap) {
    // The boxes sit at x = 0 and x = 0.5, so they cover -0.5 to 0.5 and 0 to 1 and share 0 to 0.5.
    // The press lands in the middle of that strip, where either object could take it.
    const Overlap cases[] = {
        {"same order, same z: later in the scene", {"a", 1, 5, 0, 0}, {"b", 2, 5, 0.5f, 0}, "b"},
        {"same order, same z, other side", {"a", 1, 5, 0.5f, 0}, {"b", 2, 5, 0, 0}, "b"},
        {"same order: the nearer z, first in the scene", {"a", 1, 5, 0, -1}, {"b", 2, 5, 0.5f, 0}, "a"},
        {"same order: the nearer z, later in the scene", {"a", 1, 5, 0, 0}, {"b", 2, 5, 0.5f, -1}, "b"},
        {"the higher order, though farther and first", {"a", 1, 7, 0, 3}, {"b", 2, 5, 0.5f, -3}, "a"},
        {"the higher order, later", {"a", 1, 5, 0, -3}, {"b", 2, 6, 0.5f, 3}, "b"},
        {"negative orders", {"a", 1, -2, 0, 0}, {"b", 2, -3, 0.5f, 0}, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        d.h.scene(0, objects({c.first, c.second}));
        d.h.load(0);
        d.h.frame();
        const sky::Vec3 at{0.25f, 0, 0};
        const int top = topAt(*d.last, {at.x, at.y});
        // A question mark matches no expected name, so a point that no quad covers fails as well.
        const std::string topName = top == c.first.number ? c.first.name : top == c.second.number ? c.second.name : "?";
        EXPECT_EQ(topName, c.onTop) << "drawn on top";
        // Leaves the press as the first input entry, which is the one read below.
        d.h.clearTrace();
        d.h.press(at);
        const auto presses = d.h.events("input");
        // Has to stop the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(presses.empty());
        EXPECT_EQ(presses.front().value("object", std::string("(none)")), c.onTop) << "pressed";
    }
}

TEST(DrawOrder, TheListGoesByOrderThenFartherZThenSceneOrder) {
    struct Case {
        const char* what;
        std::vector<Sprite> sprites;
        std::vector<int> backToFront;
    };
    // In the case of ties the orders are 2, 1, 2, 1 at one z. Order 1 gives b and d, order 2 gives
    // a and c, each pair in scene order, hence 2, 4, 1, 3.
    const Case cases[] = {
        {"scene order alone", {{"a", 1, 0, 0, 0}, {"b", 2, 0, 0, 0}, {"c", 3, 0, 0, 0}}, {1, 2, 3}},
        {"order first", {{"a", 1, 9, 0, 0}, {"b", 2, -1, 0, 0}, {"c", 3, 4, 0, 0}}, {2, 3, 1}},
        {"farther z first within an order", {{"a", 1, 0, 0, -2}, {"b", 2, 0, 0, 5}, {"c", 3, 0, 0, 1}}, {2, 3, 1}},
        {"order beats z", {{"a", 1, 1, 0, 9}, {"b", 2, 0, 0, -9}}, {2, 1}},
        {"ties keep scene order", {{"a", 1, 2, 0, 1}, {"b", 2, 1, 0, 1}, {"c", 3, 2, 0, 1}, {"d", 4, 1, 0, 1}}, {2, 4, 1, 3}},
        {"an inactive object is not drawn", {{"a", 1, 0, 0, 0}, {"b", 2, 0, 0, 0, 1, false}}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        d.h.scene(0, objects(c.sprites));
        d.h.load(0);
        d.h.frame();
        EXPECT_EQ(drawn(*d.last), c.backToFront);
    }
}

// The child is active itself and is hidden only through its parent. That is why switching the
// parent on is enough to make it appear at the end, with no call on the child.
TEST(DrawOrder, NeitherAChildOfAnInactiveParentNorADestroyedObjectIsDrawn) {
    Drawing d;
    d.h.scene(0, objects({{"a", 1, 0, 0, 0}, {"gone", 2, 0, 0, 0}},
                         R"({"name": "parent", "active": false, "children": [)" + spriteJson({"child", 3, 0, 0, 0}) + "]}"));
    d.h.load(0);
    d.h.frame();
    EXPECT_EQ(drawn(*d.last), (std::vector<int>{1, 2}));
    d.h.find("gone").destroy();
    d.h.frame();
    EXPECT_EQ(drawn(*d.last), (std::vector<int>{1}));
    d.h.find("parent").setActive(true);
    d.h.frame();
    EXPECT_EQ(drawn(*d.last), (std::vector<int>{1, 3}));
}

TEST(DrawOrder, ParticlesSortByTheirOwnOrderAmongTheSprites) {
    Drawing d;
    // Three still particles of colour 50 at order 5, between the sprites at 4 and 6.
    const std::string sparks = R"({"name": "sparks", "particles": {"order": 5, "playing": true, "loop": false,
        "duration": 1, "rate": 0, "burst": 3, "lifetime": 100, "speed": 0, "size": 0.2, "gravity": [0, 0],
        "colors": [[0.5, 0, 0, 1]]}})";
    // The scene lists high, sparks, low, the reverse of what is expected, so scene order alone
    // could not pass. The burst of three with a rate of 0 keeps the count fixed, and the long
    // lifetime keeps all three alive over the frames run.
    d.h.scene(0, objects({{"high", 1, 6, 0, 0}}, sparks + ", " + spriteJson({"low", 2, 4, 0, 0})));
    d.h.load(0);
    d.h.frames(3);
    EXPECT_EQ(drawn(*d.last), (std::vector<int>{2, 50, 50, 50, 1}));
}


// A built sheet for the test collection: "box" and "other" have pictures, only "box" is marked
// opaque; "small" has no place on the sheet.
struct Sheet {
    // The random part of the name keeps test runs going on at the same time out of each other's
    // folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sky-sheet-" + std::to_string(std::random_device{}()));
    Sheet() {
        std::filesystem::create_directories(dir / "sprites");
        std::ofstream(dir / "sprites" / "test.png") << "picture";
        std::ofstream(dir / "sprites" / "test.sheet.json")
            << R"({"frames": {"box": [0, 0, 32, 32], "other": [32, 0, 32, 32]}, "opaque": ["box"]})";
    }
    ~Sheet() {
        // With an error code the removal reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Object 1 meets every condition and each of the others misses one: 2 has an alpha of 0.99, 3 a
// picture not listed as opaque, 4 no picture at all.
TEST(DrawOrder, OnlyAFullyOpaquePictureAtFullAlphaIsMarkedOpaque) {
    // Declared before the harness, so the folder is removed only after the engine reading from it
    // is gone.
    Sheet sheet;
    auto last = std::make_shared<sky::DrawList>();
    test::Harness h(test::probeRegistry(), "Linux", {}, {.screen = std::make_shared<test::DrawRecorder>(last)}, {}, sheet.dir);
    // The text to replace must occur in the JSON. If it does not, find returns npos and replace
    // throws std::out_of_range.
    auto with = [](std::string json, const std::string& from, const std::string& to) {
        return json.replace(json.find(from), from.size(), to);
    };
    h.scene(0, "[" + spriteJson({"solid", 1, 0, 0, 0}) + ", " + spriteJson({"faint", 2, 0, 0, 0, 0.99f}) + ", " +
                   with(spriteJson({"see-through picture", 3, 0, 0, 0}), R"("frame": "box")", R"("frame": "other")") + ", " +
                   with(spriteJson({"no picture", 4, 0, 0, 0}), R"("frame": "box")", R"("frame": "small")") + "]");
    h.load(0);
    h.frame();
    // Fixes the number and order of the quads first, because the checks below reach them by index.
    ASSERT_EQ(drawn(*last), (std::vector<int>{1, 2, 3, 4}));
    const bool opaque[] = {true, false, false, false};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(last->quads[i].opaque, opaque[i]) << "object " << i + 1;
    // A quad with a picture carries a texture index from 0 up, one without carries -1.
    EXPECT_GE(last->quads[0].texture, 0);
    EXPECT_EQ(last->quads[3].texture, -1);
}

}  // namespace
