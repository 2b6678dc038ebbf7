// The contact counters, driven by putting their tool on marks for one physics step at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "early_repair.hpp"
#include "game/counters/CollisionScript.hpp"
#include "game/counters/LaserGunCollision.hpp"
#include "game/counters/dust1Collision.hpp"
#include "game/counters/dust2Collision.hpp"
#include "game/counters/pencileDustCollision.hpp"
#include "game/counters/waterDropCollision.hpp"
#include "game/repair/mark_layers.hpp"
#include "platform/box_collider.hpp"

namespace {

using test::Harness;
using test::early::RepairScene;
using test::early::touch;

// `extra` is pasted in right after the collider's closing brace, so it must be empty or begin with
// a comma and hold whole key and value pairs, as in `, "box3d": true`. The names go in unescaped
// and so must not contain quotes.
std::string markJson(const std::string& name, float x, float y, const std::string& extra = "",
                     const std::string& collection = "test", const std::string& frame = "small") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, 0], "sprite": {"collection": ")" + collection + R"(", "frame": ")" + frame + R"("}, "collider": {})" + extra + "}";
}

// A sound that loops from the start is already playing when the scene loads, so a test can watch a
// counter stop it. The other kind stays silent until something plays it.
std::string soundJson(const std::string& name, bool loopingFromStart = false) {
    return R"({"name": ")" + name + R"(", "audio": {"clip": ")" + (loopingFromStart ? "tone" : "beep") + R"(", "loop": )" +
           (loopingFromStart ? "true, \"playOnAwake\": true" : "false") + "}}";
}

// Short-lived particles, so that a stopped system is no longer playing one frame later.
std::string particlesJson(const std::string& name) {
    // The position [7, 7] is away from the marks, so finding the particles on a mark later proves
    // that the counter moved them there.
    return R"({"name": ")" + name + R"(", "position": [7, 7, 0], "particles": {"rate": 10, "lifetime": 0.01}})";
}

// A scene of our own: one tool carrying the counter, far from the marks, and the marks spread
// out so that the tool touches one at a time.
std::string rubbingScene(const std::string& counter, const std::vector<std::string>& objects) {
    // The objects array is left open here and closed in the return statement.
    std::string out = R"({"objects": [{"name": "tool", "position": [20, 20, 0], "sprite": {"collection": "test", "frame": "small"},
        "collider": {"dynamic": true}, "components": [{"type": ")" + counter + R"("}]})";
    // The comma comes before each object, since the tool is already in the array. An empty list
    // therefore still gives valid JSON.
    for (const auto& o : objects) out += ",\n" + o;
    return out + "]}";
}

std::unique_ptr<Harness> start(const std::string& scene) {
    auto h = test::startGame();
    h->scene(5, scene);
    h->load(5);
    h->frame();
    return h;
}

bool playing(Harness& h, std::string_view name) { return h.find(name).audio().isPlaying(); }
bool emitting(Harness& h, std::string_view name) { return h.find(name).particles().isPlaying(); }

// ---------------------------------------------------------------------------------------------
// The four counters that finish a step report once, on the contact that reaches their
// threshold, and never again.

struct StepCounter {
    const char* tool;
    // Marks are named by this prefix and a number counted from 1, such as dust1 to dust54.
    const char* family;
    int threshold;
    int layer;  // where the marks must be for the tool to reach them
    // The four counters are different types with differently named fields, so each row brings its
    // own reader. It looks the tool up again on every call.
    std::function<int(Harness&)> count;
};

TEST(StepCounters, ReportOnceExactlyAtTheThreshold) {
    const std::vector<StepCounter> rows = {
        {"tool1", "dust", 54, test::kDirtLayer, [](Harness& h) { return h.find("tool1").getComponent<game::dust1Collision>().hairCount; }},
        {"tool2", "dust", 54, game::marks::kSprayedDirt, [](Harness& h) { return h.find("tool2").getComponent<game::dust2Collision>().earWoundCount; }},
        {"tool5", "drop", 20, game::marks::kDrops, [](Harness& h) { return h.find("tool5").getComponent<game::waterDropCollision>().woodenNailCount; }},
        {"tool6", "pencildust", 20, game::marks::kPencilDust, [](Harness& h) { return h.find("tool6").getComponent<game::pencileDustCollision>().creamCount; }},
    };
    // Each row builds its own RepairScene, so no count or tool number carries over from the row
    // before.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        // One spare mark beyond the threshold, reachable by the same tool.
        RepairScene s(test::early::withObjects(
            test::repairSceneJson(),
            markJson("spare", 5, 3, R"(, "layer": )" + std::to_string(row.layer), "repair", "dust")));
        // The cream marks are already faint, so that every touch removes one.
        for (int i = 1; i <= row.threshold; ++i) {
            // The scene's mark is made touchable by this tool whatever state it starts in: it gets
            // a collider if it has none, and is moved to the layer the tool reaches.
            sky::Object mark = s.h.find(std::string(row.family) + std::to_string(i));
            if (mark.colliderCount() == 0) mark.addBoxCollider();
            mark.setLayer(row.layer);
            // A cream mark at 0.38 goes on its next touch (see
            // CreamFadesTwiceAndGoesOnTheThirdTouch), so 0.3 is low enough for one touch to remove
            // it and count.
            if (std::string(row.family) == "pencildust") mark.sprite().setColor(sky::white(0.3f));
        }
        // The spare is faded for every row, though it matters only for the cream, where a fully
        // opaque spare would merely fade and leave the count unchanged.
        s.h.find("spare").sprite().setColor(sky::white(0.3f));
        s.holdStill(row.tool, 0.2f);
        // Read after the set-up, so that the checks below depend on the change in the tool number
        // and not on its starting value.
        const int before = s.controller().toolNumber;

        // For the dust rows this touches dust1 to dust53, leaving the count at 53 and the step
        // unfinished.
        test::early::touchAll(s.h, row.tool, row.family, 1, row.threshold - 1);
        EXPECT_EQ(row.count(s.h), row.threshold - 1);
        EXPECT_EQ(s.controller().toolNumber, before) << "one short of the threshold";

        touch(s.h, row.tool, std::string(row.family) + std::to_string(row.threshold));
        EXPECT_EQ(row.count(s.h), row.threshold);
        EXPECT_EQ(s.controller().toolNumber, before + 1) << "the threshold finishes the step";

        // The count itself does not stop at the threshold: it goes on to 55 or 21, while the tool
        // number stays where the threshold put it.
        touch(s.h, row.tool, "spare");
        EXPECT_EQ(row.count(s.h), row.threshold + 1);
        EXPECT_EQ(s.controller().toolNumber, before + 1) << "past the threshold nothing more";
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(s.h.faults().empty()) << s.h.faults().front();
    }
}

TEST(StepCounters, SprayedDirtStaysButIsNoLongerTouchable) {
    RepairScene s;
    s.holdStill("tool1", 0.2f);
    const sky::Vec3 before = s.h.find("dust7").position();
    touch(s.h, "tool1", "dust7");
    touch(s.h, "tool1", "dust7");
    sky::Object mark = s.h.find("dust7");
    // An ASSERT, because the sprite checks below make sense only while the mark still exists.
    ASSERT_TRUE(mark.exists());
    EXPECT_EQ(mark.sprite().frame(), "dust2");
    EXPECT_EQ(mark.colliderCount(), 0);
    EXPECT_EQ(mark.position(), before);
    EXPECT_EQ(s.h.find("tool1").getComponent<game::dust1Collision>().hairCount, 1) << "a second touch finds no collider";
}

TEST(StepCounters, BrushLogsAndRemovesWhatItTouches) {
    RepairScene s;
    // Puts the mark straight onto the layer the brush reaches, so that the spraying step need not
    // run first.
    s.h.find("dust3").setLayer(game::marks::kSprayedDirt);
    s.holdStill("tool2", 0.2f);
    touch(s.h, "tool2", "dust3");
    EXPECT_FALSE(s.h.find("dust3").exists());
    const auto logs = s.h.logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Trigger dust3"), logs.end());
}

TEST(StepCounters, CreamFadesTwiceAndGoesOnTheThirdTouch) {
    auto h = start(rubbingScene("pencileDustCollision", {markJson("cream", 0, 0), soundJson("electricitySound"),
                                                         particlesJson("tool6Particles")}));
    // Without this, the sound and particles from the previous touch could still be playing and
    // would satisfy the next check by themselves. The frame gives the last particles time to die.
    const auto stopFeedback = [&] {
        h->find("electricitySound").audio().stop();
        h->find("tool6Particles").particles().stop();
        h->frame();
        ASSERT_FALSE(emitting(*h, "tool6Particles"));
    };
    // Each fading touch takes off 0.31: 1 becomes 0.69, then 0.38. The touch after that removes
    // the mark instead of fading it to 0.07.
    for (float expected : {0.69f, 0.38f}) {
        stopFeedback();
        touch(*h, "tool", "cream");
        EXPECT_NEAR(h->find("cream").sprite().alpha(), expected, 1e-5f);
        EXPECT_TRUE(playing(*h, "electricitySound")) << "a fading touch crackles";
        EXPECT_TRUE(emitting(*h, "tool6Particles"));
    }
    stopFeedback();
    touch(*h, "tool", "cream");
    EXPECT_FALSE(h->find("cream").exists());
    EXPECT_FALSE(playing(*h, "electricitySound")) << "the removing touch does not crackle";
    EXPECT_TRUE(emitting(*h, "tool6Particles")) << "every touch dusts";
    // Three touches give a count of 1, because fading touches are not counted, only the removal.
    EXPECT_EQ(h->find("tool").getComponent<game::pencileDustCollision>().creamCount, 1);
    EXPECT_TRUE(h->faults().empty());
}

// ---------------------------------------------------------------------------------------------
// The counters that report to nothing.

TEST(CutCollision, CutsFadeUnclampedAndGoWithASpark) {
    struct Row {
        const char* cut;
        // The cuts fade by different steps, cut1 by 0.4 and cut4 by 0.2. An alpha of 0 or below
        // does not remove the cut at once: cut1 reaches -0.2 on its third touch and goes on the
        // fourth, cut4 reaches 0 on its fifth and goes on the sixth.
        std::vector<float> fades;  // alpha after each fading touch; the next touch removes it
    };
    const std::vector<Row> rows = {
        {"cut1", {0.6f, 0.2f, -0.2f}},
        {"cut4", {0.8f, 0.6f, 0.4f, 0.2f, 0.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cut);
        std::vector<std::string> objects = {soundJson("clothRubbingSound"), soundJson("sparkSound"), particlesJson("germParticles")};
        // The cuts stand 1.2 apart, from x = -1.8 for cut1 to x = 4.2 for cut6.
        for (int i = 1; i <= 6; ++i) objects.push_back(markJson("cut" + std::to_string(i), -3.0f + 1.2f * static_cast<float>(i), 1.5f));
        auto h = start(rubbingScene("cutCollision", objects));
        for (float expected : row.fades) {
            touch(*h, "tool", row.cut);
            EXPECT_NEAR(h->find(row.cut).sprite().alpha(), expected, 1e-5f);
            EXPECT_TRUE(playing(*h, "clothRubbingSound"));
        }
        EXPECT_FALSE(playing(*h, "sparkSound"));
        // Taken before the last touch, since the cut no longer exists after it.
        const sky::Vec3 at = h->find(row.cut).position();
        touch(*h, "tool", row.cut);
        EXPECT_FALSE(h->find(row.cut).exists()) << "removed on touch " << row.fades.size() + 1;
        EXPECT_EQ(h->find("germParticles").position(), (sky::Vec3{at.x, at.y, 0}));
        EXPECT_TRUE(emitting(*h, "germParticles"));
        EXPECT_TRUE(playing(*h, "sparkSound"));

        // Not one of the five cuts: left alone.
        touch(*h, "tool", "cut6");
        EXPECT_FLOAT_EQ(h->find("cut6").sprite().alpha(), 1.0f);
        EXPECT_TRUE(h->faults().empty());
    }
}

TEST(LaserGunCollision, BurnsTheTenFatMarksThenFallsSilent) {
    // The gun's sound loops from the start, so that its falling silent after the tenth mark can be
    // seen.
    std::vector<std::string> objects = {soundJson("fatBurnSound"), soundJson("lazerGunSound", true), particlesJson("fatBurnParticles")};
    // Eleven marks at x = -5 to 5, one more than the laser counts. Each has a 3D box as well as
    // its 2D collider, because burning takes away only the 3D one.
    for (int i = 1; i <= 11; ++i)
        objects.push_back(markJson("outerFat" + std::to_string(i), -6.0f + 1.0f * static_cast<float>(i), -1, R"(, "box3d": true)"));
    auto h = start(rubbingScene("LaserGunCollision", objects));
    const auto& laser = h->find("tool").getComponent<game::LaserGunCollision>();

    // A mark outside the ten is still logged, but keeps its box and makes no burning sound.
    touch(*h, "tool", "outerFat11");
    EXPECT_EQ(h->logs().back(), "Trigger outerFat11");
    EXPECT_NE(h->find("outerFat11").findComponent<sky::BoxCollider>(), nullptr) << "not one of the ten";
    EXPECT_FALSE(playing(*h, "fatBurnSound"));

    touch(*h, "tool", "outerFat1");
    sky::Object burned = h->find("outerFat1");
    EXPECT_EQ(burned.findComponent<sky::BoxCollider>(), nullptr);
    EXPECT_EQ(burned.colliderCount(), 1) << "the 2D trigger stays";
    EXPECT_TRUE(playing(*h, "fatBurnSound"));
    EXPECT_TRUE(emitting(*h, "fatBurnParticles"));
    EXPECT_EQ(h->find("fatBurnParticles").position(), (sky::Vec3{-5, -1, 0}));
    // The flags are indexed from 0, so outerFat1 sets entry 0.
    EXPECT_TRUE(laser.isGermRemove[0]);

    // Still shrinking, it burns again.
    h->find("fatBurnSound").audio().stop();
    touch(*h, "tool", "outerFat1");
    EXPECT_TRUE(playing(*h, "fatBurnSound"));
    // Half a second is enough for the shrinking to run to its end, even after the second burn.
    h->seconds(0.5);
    EXPECT_EQ(burned.localScale().x, 0);
    EXPECT_EQ(burned.localScale().y, 0);

    // With outerFat1 already burned, these bring the total to nine, one short of silencing the
    // gun.
    for (int i = 2; i <= 9; ++i) touch(*h, "tool", "outerFat" + std::to_string(i));
    EXPECT_TRUE(playing(*h, "lazerGunSound")) << "one mark left";
    touch(*h, "tool", "outerFat10");
    EXPECT_FALSE(playing(*h, "lazerGunSound"));

    // From now on every contact silences it again.
    h->find("lazerGunSound").audio().play();
    // outerFat11 is not one of the ten, yet touching it stops the sound, so the check for all ten
    // runs on every contact and not only on a burn.
    touch(*h, "tool", "outerFat11");
    EXPECT_FALSE(playing(*h, "lazerGunSound"));
    EXPECT_TRUE(h->faults().empty());
}

TEST(CollisionScript, KillsTheFourGermsThenFallsSilent) {
    std::vector<std::string> objects = {soundJson("germKill"), soundJson("spraySound", true), particlesJson("germParticles")};
    // germ1 to germ5 stand at x = -2 to 2, which puts germ3 at x = 0, where the particles are
    // expected after it dies.
    for (int i = 1; i <= 5; ++i) objects.push_back(markJson("germ" + std::to_string(i), -3.0f + 1.0f * static_cast<float>(i), 2));
    auto h = start(rubbingScene("CollisionScript", objects));

    touch(*h, "tool", "germ5");
    EXPECT_TRUE(h->find("germ5").exists()) << "not one of the four";
    EXPECT_FALSE(playing(*h, "germKill"));

    for (int i = 1; i <= 3; ++i) touch(*h, "tool", "germ" + std::to_string(i));
    EXPECT_FALSE(h->find("germ3").exists());
    EXPECT_TRUE(playing(*h, "germKill"));
    EXPECT_EQ(h->find("germParticles").position(), (sky::Vec3{0, 2, 0}));
    EXPECT_TRUE(playing(*h, "spraySound")) << "one germ left";
    touch(*h, "tool", "germ4");
    EXPECT_FALSE(playing(*h, "spraySound"));

    h->find("spraySound").audio().play();
    // As with the laser, a contact with a germ that does not count still stops the restarted spray
    // sound once the four are dead.
    touch(*h, "tool", "germ5");
    EXPECT_FALSE(playing(*h, "spraySound"));
    EXPECT_TRUE(h->faults().empty());
}

TEST(BrownCatWoundRemover, ShrinksTheWoundAndTakesOnlyItsCollider) {
    auto h = start(rubbingScene("brownCatWoundRemover",
                                {markJson("wound", 0, 0), soundJson("woundRemoverSound"),
                                 R"({"name": "woundRemover", "sprite": {"collection": "repair", "frame": "mark"}})"}));
    touch(*h, "tool", "wound");
    sky::Object wound = h->find("wound");
    ASSERT_TRUE(wound.exists());
    // The collider goes at the touch itself, before the wound has finished shrinking.
    EXPECT_EQ(wound.colliderCount(), 0);
    EXPECT_EQ(h->logs().back(), "Trigger wound");
    EXPECT_EQ(h->find("woundRemover").sprite().frame(), "cotton stick after blood");
    EXPECT_TRUE(playing(*h, "woundRemoverSound"));
    // Runs past the end of the shrinking. Only x and y go to 0, while z stays 1.
    h->seconds(1.1);
    EXPECT_EQ(wound.localScale(), (sky::Vec3{0, 0, 1}));
    EXPECT_TRUE(h->faults().empty());
}

}  // namespace
