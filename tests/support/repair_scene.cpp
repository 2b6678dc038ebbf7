/*
 * Builds the JSON text of a whole repair scene from a flat list of small object records. Each
 * record writes its name, place, scale and sprite, and helper functions add ready-made fragments
 * for buttons, tool colliders, animations, particles and sounds. The objects are then joined
 * behind a table of layer pairs that may touch. Sprite frames and the sound clip are named as in
 * the content the harness writes for itself, so a name changed on one side has to change on the
 * other.
 */
#include "support/repair_scene.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "game/repair/finishing_buttons.hpp"
#include "game/repair/mark_layers.hpp"
#include "game/repair/tray_places.hpp"

namespace test {

namespace {

namespace tray = game::tray;
namespace finishing = game::finishing;

// Seven significant digits keep the positions as written in the source: -2.017542f prints as
// -2.017542, 0.3f as 0.3 and 12 as 12. The longest such text is well within the buffer.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

// Filled by position in braces, so the order of the fields matters: a record that gives `extra`
// must also spell out its sprite and both scales.
struct Obj {
    std::string name;
    float x = 0, y = 0;
    std::string sprite;  // "collection/frame"
    float sx = 1, sy = 1;
    std::string extra;   // more JSON members, starting with a comma

    // Depth is fixed at 0 and the z scale at 1. An empty sprite writes no sprite member at all,
    // which leaves room for `extra` to bring its own.
    std::string json() const {
        std::string s = R"({"name": ")" + name + R"(", "position": [)" + num(x) + ", " + num(y) + R"(, 0], "scale": [)" +
                        num(sx) + ", " + num(sy) + ", 1]";
        if (!sprite.empty()) {
            // The sprite text must contain a slash: "repair/body1" becomes collection "repair" and
            // frame "body1".
            const auto slash = sprite.find('/');
            s += R"(, "sprite": {"collection": ")" + sprite.substr(0, slash) + R"(", "frame": ")" + sprite.substr(slash + 1) + R"(", "order": 5})";
        }
        return s + extra + "}";
    }
};

// The fragment begins with a comma because it follows the scale or sprite member. Its target is
// the object named treatmentScene, the first one in the list, so the method must be one that
// object's component offers.
std::string button(const std::string& method, bool enabled = true) {
    return R"(, "button": {"target": "treatmentScene", "method": ")" + method + R"(", "enabled": )" +
           (enabled ? "true" : "false") + "}";
}

// The layer given here has to be the one used for the same tool in the contacts table at the end,
// as that is where its marks are chosen.
std::string counter(const std::string& type, int layer) {
    return R"(, "layer": )" + std::to_string(layer) + R"(, "collider": {"dynamic": true}, "components": [{"type": ")" + type + R"("}])";
}

// Carries its own sprite member, so an object using it must leave the sprite field empty, or the
// JSON would name "sprite" twice. Two frames at 3 per second make a pass of two thirds of a
// second.
const std::string kAnimation = R"(, "sprite": {"collection": "test", "frame": "box", "animation": {"frames": ["box", "other"], "fps": 3}})";
const std::string kParticles = R"(, "particles": {"rate": 10})";
const std::string kSound = R"(, "audio": {"clip": "beep"})";

}  // namespace

// The result starts with a brace, so Harness::scene() stores it as it is instead of wrapping it as
// an object list, and the contacts survive.
std::string repairSceneJson() {
    std::vector<Obj> o;
    o.push_back({"treatmentScene", 0, 0, "", 1, 1, R"(, "components": [{"type": "treatmentScene"}])"});
    o.push_back({"char1", 0, 0.3f, "repair/body1", 12, 5});
    o.push_back({"Aeroplanetail", -3.2f, 1.0f, "repair/tail1"});
    // A scale of 0 keeps the object in the scene, where it can be found by name, but gives it no
    // size. The instructions, Spray and showerAnimation below start the same way.
    o.push_back({"handInstruction", 0, 0, "test/small", 0, 0});
    o.push_back({"rect1", -0.1f, -0.96f, "test/wide", 0.3f, 0.4f});
    o.push_back({"rect2", -3.39f, -0.94f, "test/wide", 0.2f, 0.5f});
    // Tools: the first tray, the rest waiting off screen.
    o.push_back({"tool1", tray::kTool1.x, tray::kTool1.y, "test/small", 1, 1, counter("dust1Collision", kSprayLayer)});
    o.push_back({"tool2", tray::kTool2.x, tray::kTool2.y, "test/small", 1, 1, counter("dust2Collision", kBrushLayer)});
    o.push_back({"tool3", tray::kTool3.x, tray::kTool3.y, "test/small"});
    o.push_back({"tool4", tray::kTool4.x, tray::kTool4.y, "test/small"});
    // tool5 to tool7 wait at the height of their tray place and tool8 and tool9 at its x, so each
    // is away from its place along one axis only.
    o.push_back({"tool5", 12, tray::kLeft.y, "test/small", 1, 1, counter("waterDropCollision", kClothLayer)});
    o.push_back({"tool6", 12, tray::kMiddle.y, "test/small", 1, 1, counter("pencileDustCollision", kDusterLayer)});
    o.push_back({"tool7", 12, tray::kRight.y, "test/small"});
    o.push_back({"tool8", tray::kLeft.x, -8, "test/small"});
    o.push_back({"tool9", tray::kRight.x, -8, "test/small", 1, 1, button("airPumpAction")});
    o.push_back({"tool10", 12, 1, "", 1, 1, kAnimation});
    o.push_back({"tool11", -2.017542f, -1.565635f, "test/small"});
    o.push_back({"tool12", 12, -3.3f, "test/small"});
    o.push_back({"tool13", 2.105828f, -1.558645f, "test/small"});
    o.push_back({"tool14", -0.3826812f, -1.544253f, "test/small"});
    o.push_back({"tool15", -2.334816f, -1.638727f, "test/small"});
    // The four parts lie on one spot, which is also the position of fanEmptyFram further down.
    for (const char* part : {"fanUpperCover", "fan", "cleanedFan", "cleanedUpperFram"})
        o.push_back({part, 0.7f, 1.2f, "test/small"});
    // Marks on the aeroplane.
    for (int i = 0; i < 54; ++i)
        o.push_back({"dust" + std::to_string(i + 1), -2.4f + 0.6f * static_cast<float>(i % 9), -0.6f + 0.3f * static_cast<float>(i / 9),
                     "repair/dust", 0.4f, 0.4f, R"(, "layer": 12, "collider": {})"});
    // Two rows of ten: the remainder gives the column and the whole-number division the row.
    // drop11 has i = 10, so it begins the second row at x = -2.0, y = 0.3. Unlike the dust, these
    // marks get no layer or collider in the scene text.
    for (int i = 0; i < 20; ++i)
        o.push_back({"drop" + std::to_string(i + 1), -2.0f + 0.4f * static_cast<float>(i % 10), -0.2f + 0.5f * static_cast<float>(i / 10),
                     "repair/mark", 0.1f, 0.1f});
    // The same columns as the drops, with each row 0.3 higher: 0.1 and 0.6 against -0.2 and 0.3.
    for (int i = 0; i < 20; ++i)
        o.push_back({"pencildust" + std::to_string(i + 1), -2.0f + 0.4f * static_cast<float>(i % 10), 0.1f + 0.5f * static_cast<float>(i / 10),
                     "repair/mark", 0.5f, 0.5f});
    // Two rows of eight; soapBubble16 is at x = 2.1, y = 0.6.
    for (int i = 0; i < 16; ++i)
        o.push_back({"soapBubble" + std::to_string(i + 1), -2.1f + 0.6f * static_cast<float>(i % 8), 0.0f + 0.6f * static_cast<float>(i / 8),
                     "test/small"});
    for (int i = 1; i <= 9; ++i) o.push_back({"instruction" + std::to_string(i), 0, 1.5f, "test/small", 0, 0});
    o.push_back({"Spray", 0, 0, "", 0, 0, kAnimation});
    o.push_back({"showerAnimation", 0, 0, "", 0, 0, kAnimation});
    // Particles and sounds.
    for (const char* p : {"starParticles", "dustparticle", "bubbleParticlesOnCycle", "tool6Particles", "tool10Particles",
                          "oilDropParticles1", "oilDropParticles2", "oilDropParticles3", "germParticles", "fatBurnParticles"})
        o.push_back({p, 0, 0, "", 1, 1, kParticles});
    // All of them play the same clip, so the clip's name doesn't tell them apart; the object's
    // name does.
    for (const char* s : {"endSound", "itemclick", "rustOilSound", "rubSound", "showerSound", "clothSound", "SoupSound",
                          "boingSound", "dropSound", "boltSound", "airSound", "chainSound", "electricitySound2", "HammerSound",
                          "electricitySound", "clothRubbingSound", "sparkSound", "fatBurnSound", "lazerGunSound",
                          "woundRemoverSound", "germKill", "spraySound"})
        o.push_back({s, 0, 0, "", 1, 1, kSound});
    // Pump, tyres, chain.
    o.push_back({"airPump", 0, -0.38f, "test/small"});
    o.push_back({"penctureImage", 0.2f, -1.3f, "test/small"});
    o.push_back({"frontTyre", 2.5f, -1.4f, "repair/frontWheel3", 1, 1, button("frontTyreRepairBtnAction")});
    o.push_back({"backTyre", -2.5f, -1.4f, "repair/backWheel3", 1, 1, button("enableFrontTyreBtn")});
    // No object is written with a parent, so the tyres of the dialogs are placed in world
    // coordinates, at the same y = 7 as this one.
    o.push_back({"frontTyreRepairDialog", 0, 7, "test/wide"});
    o.push_back({"infectedTyre", -1, 7, "repair/backWheel3", 1, 1, button("backTyreDialogBtnAction")});
    o.push_back({"infectedTyre1", 1, 7, "repair/frontWheel3", 1, 1, button("backTyreDialogBtnAction2")});
    o.push_back({"cyclechain", 4.2f, 1.8f, "test/small", 1, 1, R"(, "components": [{"type": "Drag"}])"});
    o.push_back({"fullChain", 9, -1, "test/small"});
    // The screws count from 1 without subtracting it, so they run from x = -0.5 to 1.5; the cracks
    // on the next line subtract it and stand at -1.0, 0.5 and 2.0.
    for (int i = 1; i <= 5; ++i) o.push_back({"screw" + std::to_string(i), -1.0f + 0.5f * static_cast<float>(i), -1, "repair/screw"});
    for (int i = 1; i <= 3; ++i) o.push_back({"cracke" + std::to_string(i), -1.0f + 1.5f * static_cast<float>(i - 1), 1.1f, "repair/mark"});
    // The fan dialog.
    o.push_back({"fanbtn", -1.3f, 0.1f, "test/small", 1, 1, button("backTyreRepairBtnAction")});
    o.push_back({"fanRapairDialog", 0, 6.52f, "test/wide", 2, 3});
    o.push_back({"fanEmptyFram", 0.7f, 1.2f, "test/wide", 0.8f, 1.5f});
    for (int i = 1; i <= 4; ++i) o.push_back({"fanScrew" + std::to_string(i), 0, 0, "repair/mark"});
    // Hammer and windows.
    o.push_back({"crackWindow1", -2.42f, 0.9f, "repair/crack", 1, 1, button("FrontWindowsAction")});
    o.push_back({"crackWindow2", -0.22f, 0.9f, "repair/crack", 1, 1, button("centreWindowAction")});
    o.push_back({"crackWindow3", 1.732f, 0.9f, "repair/crack", 1, 1, button("backWindowsAction")});
    o.push_back({"windowRepairDialog", 0, -7.025887f, "test/wide", 1.5f, 1.5f});
    o.push_back({"BrokenMirror", 0, -0.5f, "repair/window2"});
    o.push_back({"DialogSoapImage", 0, -0.5f, "test/box"});
    for (int i = 1; i <= 4; ++i) o.push_back({"dialogDrop" + std::to_string(i), -1.0f + 0.6f * static_cast<float>(i), -0.5f, "repair/mark"});
    o.push_back({"dialogShowSprite", 0, -0.2f, "", 1, 1, kAnimation});
    o.push_back({"woundRemover", 0, 0, "repair/mark"});
    // The finishing buttons, off screen.
    o.push_back({"colorBtn", finishing::kColourButton.x, -6, "test/small", 1, 1, button("colorBtnAction")});
    o.push_back({"seatBtn", finishing::kTailButton.x, -6, "test/small", 1, 1, button("seatBtnAction")});
    o.push_back({"nextBatn", 8, 2.4f, "test/small", 1, 1, button("nextBtnAction")});

    // Each tool's counter reaches only the marks of its own step.
    const auto pair = [](int tool, int marks) {
        // Layers 3 and 12, for example, give the text "[3, 12]".
        std::string text = "[";
        text += std::to_string(tool);
        text += ", ";
        text += std::to_string(marks);
        text += "]";
        return text;
    };
    // The layer names are the same constants the tool fragments use, so a renumbered tool layer
    // changes on both sides at once. The dust marks above write their layer as a plain number,
    // which has to be kept equal to kDirtLayer by hand.
    std::string out = R"({"contacts": [)" + pair(kSprayLayer, kDirtLayer) + ", " +
                      pair(kBrushLayer, game::marks::kSprayedDirt) + ", " + pair(kClothLayer, game::marks::kDrops) +
                      ", " + pair(kDusterLayer, game::marks::kPencilDust) + R"(], "objects": [)";
    // The separator goes in front of each object but the first, so the list has no trailing comma,
    // which JSON doesn't allow.
    for (std::size_t i = 0; i < o.size(); ++i) out += (i ? ",\n" : "\n") + o[i].json();
    return out + "]}";
}

}  // namespace test
