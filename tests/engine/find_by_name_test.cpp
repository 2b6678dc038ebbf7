// Lookups by name come from an index the world keeps; they must answer exactly what the plain
// depth-first search answers, whatever happened to the scene since it was built.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/world.hpp"

using sky::ObjectId;
using sky::World;

namespace {

// A short list on purpose, so that many objects share a name and the order decides which one is
// found. The random test also draws its names from here, so the name of the lookup that must fail
// can't be added.
const std::vector<std::string> kNames = {"x", "y", "", "tool1"};

// Every name the world might hold, and one it never does.
void expectAgree(World& w, const std::string& when) {
    // Ids are compared rather than names, since two objects called "x" differ only there. A name
    // no object holds is checked too: both lookups must then give the same id.
    for (const std::string& name : kNames) {
        EXPECT_EQ(w.find(name).id(), w.searchByName(name).id()) << when << ": \"" << name << "\"";
    }
    EXPECT_FALSE(w.find("nobody").exists()) << when;
}

struct Case {
    const char* what;
    // Builds and changes the scene; returns the object find("x") must give at the end.
    std::function<ObjectId(World&)> run;
};

const std::vector<Case> kCases = {
    {"made later but earlier in scene order",
     [](World& w) {
         // Depth first, the scene reads first, its child "x", then the root "x". The child wins
         // although it was made last, so an index in order of creation would answer wrongly.
         const ObjectId first = w.create("first");
         w.create("x");
         return w.create("x", first);
     }},
    {"a parent before its child of the same name",
     [](World& w) {
         const ObjectId parent = w.create("x");
         w.create("x", parent);
         return parent;
     }},
    {"siblings in the order they were added, deeper ones before later siblings",
     [](World& w) {
         const ObjectId p = w.create("p");
         const ObjectId a = w.create("a", p);
         // The order is p, a, the "x" under a, then the "x" under p: the deeper object comes first
         // although its rival is nearer the root and older.
         w.create("x", p);
         return w.create("x", a);
     }},
    {"a child kept across loads moves behind the roots",
     [](World& w) {
         const ObjectId p = w.create("p");
         const ObjectId kept = w.create("x", p);
         const ObjectId root = w.create("x");
         w.keepAcrossLoads(kept);
         return root;
     }},
    {"destroyed this frame is still found until the frame ends",
     [](World& w) {
         const ObjectId doomed = w.create("x");
         w.create("x");
         w.destroy(doomed);
         return doomed;
     }},
    {"destroyed at the end of the frame, with its children",
     [](World& w) {
         const ObjectId doomed = w.create("x");
         w.create("x", doomed);
         const ObjectId later = w.create("x");
         w.destroy(doomed);
         w.endFrame();
         return later;
     }},
    {"a reused slot with the same name elsewhere in the scene",
     [](World& w) {
         const ObjectId p = w.create("p");
         const ObjectId old = w.create("x");
         w.destroy(old);
         w.endFrame();
         const ObjectId fresh = w.create("x", p);  // takes the old slot, one generation on
         // Without a reused slot the case would prove nothing, so the reuse itself is checked.
         EXPECT_EQ(fresh.index, old.index);
         return fresh;
     }},
    {"inactive objects are found like active ones",
     [](World& w) {
         const ObjectId hidden = w.create("x");
         // The flag is written straight into the object's data, and the answer must not depend on
         // it.
         w.require(hidden).active = false;
         w.create("x");
         return hidden;
     }},
    {"a scene load keeps survivors ahead of the new scene",
     [](World& w) {
         ObjectId survivor;
         // Scene 0 holds two objects "x" and keeps the second. Loading scene 1 drops the first and
         // adds a new one, which must come behind the survivor.
         w.setSceneLoader([&survivor](World& world, int index) {
             world.create("x");
             if (index == 0) {
                 survivor = world.create("x");
                 world.keepAcrossLoads(survivor);
             }
         });
         w.loadScene(0);
         w.loadScene(1);
         return survivor;
     }},
};

}  // namespace

TEST(FindByName, AgreesWithTheSearchOnTrickyScenes) {
    for (const Case& c : kCases) {
        World w;
        // The expected id is worked out by hand, so a mistake shared by the index and the plain
        // search still shows.
        const ObjectId expected = c.run(w);
        EXPECT_EQ(w.find("x").id(), expected) << c.what;
        expectAgree(w, c.what);
    }
}

TEST(FindByName, AgreesWithTheSearchThroughARandomLife) {
    // Random growth, destruction, survival and loads, checked after every step.
    std::mt19937 random(7);
    World w;
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto live = [&] {
        std::vector<ObjectId> ids;
        w.forEachObject([&](ObjectId id, sky::ObjectData&) { ids.push_back(id); });
        return ids;
    };
    w.setSceneLoader([&](World& world, int) {
        for (int i = 0; i < 5; ++i) world.create(kNames[pick(kNames.size())]);
    });
    for (int step = 0; step < 3000; ++step) {
        const std::vector<ObjectId> ids = live();
        const int op = static_cast<int>(pick(100));
        const std::string name = kNames[pick(kNames.size())];
        // Of 100 draws, 45 create, 25 destroy, 15 end the frame, 12 keep an object and 3 load a
        // scene. An empty world has nothing to pick from, so it always creates.
        if (op < 45 || ids.empty()) {
            w.create(name, ids.empty() || pick(3) == 0 ? ObjectId{} : ids[pick(ids.size())]);
        } else if (op < 70) {
            w.destroy(ids[pick(ids.size())]);
        } else if (op < 85) {
            w.endFrame();
        } else if (op < 97) {
            w.keepAcrossLoads(ids[pick(ids.size())]);
        } else {
            w.loadScene(0);
        }
        expectAgree(w, "step " + std::to_string(step));
        // Once the two lookups disagree, later steps would mostly repeat the same failure, so the
        // first bad step ends the test.
        if (::testing::Test::HasFailure()) return;
    }
}
