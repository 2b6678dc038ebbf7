// Picking a tool up: its hint and sound come on and it stops pulsing. Each row lists what
// picking its tool up does, in the order it happens: a missing object ends the row there.
#include <algorithm>
#include <array>

#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"
#include "game/tools/Drag.hpp"
#include "game/tools/screw_places.hpp"

namespace game {

namespace {

constexpr sky::Vec3 kFull{1, 1, 1};
constexpr sky::Vec3 kHeld{0.9f, 0.9f, 1};

struct Effect {
    enum class Kind : unsigned char {
        none,
        pulseRemoved,
        sound,        // starts the sound object `name`
        full,         // `name` at scale (1, 1, 1)
        held,         // `name` at scale (0.9, 0.9, 1)
        shown,        // the hint `name` shown
        animated,     // `name` plays its sprite animation
        particles,    // the particle system of `name` starts
        handAt,       // the hint hand at (x, y)
        handOnScrew,  // the hint hand at the screw that is due, if one is
        aboveDialog,  // the tool's own sprite above the window dialog
    };
    Kind kind = Kind::none;
    std::string_view name{};
    float x = 0, y = 0;
};

constexpr Effect pulseRemoved{Effect::Kind::pulseRemoved};
constexpr Effect click{Effect::Kind::sound, "itemclick"};
constexpr Effect handOnScrew{Effect::Kind::handOnScrew};
constexpr Effect aboveDialog{Effect::Kind::aboveDialog};
constexpr Effect sound(std::string_view name) { return {Effect::Kind::sound, name}; }
constexpr Effect full(std::string_view name) { return {Effect::Kind::full, name}; }
constexpr Effect held(std::string_view name) { return {Effect::Kind::held, name}; }
constexpr Effect shown(std::string_view hint) { return {Effect::Kind::shown, hint}; }
constexpr Effect animated(std::string_view name) { return {Effect::Kind::animated, name}; }
constexpr Effect particles(std::string_view name) { return {Effect::Kind::particles, name}; }
constexpr Effect handAt(float x, float y) { return {Effect::Kind::handAt, {}, x, y}; }

struct PickUp {
    std::string_view tool;
    std::array<Effect, 7> effects;  // in order, up to the first `none`
};

constexpr PickUp kPickUps[] = {
    {"tool1", {pulseRemoved, full("tool1"), full("Spray"), shown("instruction1"), sound("rustOilSound"), click,
               animated("Spray")}},
    {"tool2", {pulseRemoved, particles("dustparticle"), click, shown("instruction2"), held("tool2"),
               sound("rubSound")}},
    {"tool3", {pulseRemoved, click, shown("instruction3"), held("tool3")}},
    {"tool4", {pulseRemoved, click, full("tool4"), full("showerAnimation"), animated("showerAnimation"),
               shown("instruction4"), sound("showerSound")}},
    {"tool5", {pulseRemoved, click, shown("instruction5"), held("tool5"), sound("clothSound")}},
    {"tool6", {click, pulseRemoved, shown("instruction6"), held("tool6")}},
    {"tool7", {click, pulseRemoved, shown("instruction7"), held("tool7")}},
    {"tool8", {click, pulseRemoved, shown("instruction8"), held("tool8"), handOnScrew}},
    {"tool9", {click, pulseRemoved, shown("instruction9"), full("tool9")}},
    {"tool11", {click, pulseRemoved, full("tool11")}},
    // The fan parts never pulse, so there is no pulse to take away.
    {"fanUpperCover", {click, full("fanUpperCover")}},
    {"fan", {click, full("fan")}},
    {"cleanedFan", {click, full("cleanedFan")}},
    {"cleanedUpperFram", {click, full("cleanedUpperFram")}},
    {"tool12", {handAt(3.41f, 1.58f), click, pulseRemoved, full("tool12")}},
    {"tool15", {click, pulseRemoved, full("tool15"), aboveDialog}},
    {"tool14", {click, pulseRemoved, full("tool14"), full("dialogShowSprite"), animated("dialogShowSprite"),
                sound("showerSound"), aboveDialog}},
    {"tool13", {click, pulseRemoved, full("tool13"), sound("clothSound"), aboveDialog}},
};

}  // namespace

void Drag::pressEffects(std::string_view tool) {
    const auto row =
        std::find_if(std::begin(kPickUps), std::end(kPickUps), [&](const PickUp& p) { return p.tool == tool; });
    if (row == std::end(kPickUps)) return;
    for (const Effect& e : row->effects) {
        switch (e.kind) {
            case Effect::Kind::none: return;
            case Effect::Kind::pulseRemoved: pulseRemoved(); break;
            case Effect::Kind::sound: startSound(e.name); break;
            case Effect::Kind::full: setScale(e.name, kFull); break;
            case Effect::Kind::held: setScale(e.name, kHeld); break;
            case Effect::Kind::shown: show(e.name); break;
            case Effect::Kind::animated: sprite(e.name).playAnimation(); break;
            case Effect::Kind::particles: particles(e.name).play(); break;
            case Effect::Kind::handAt: controller().handAt(e.x, e.y); break;
            case Effect::Kind::handOnScrew:
                if (const auto place = screwPlace(GameManager::Instance(platform()).screwCount))
                    controller().handAt(place->handX, place->handY);
                break;
            case Effect::Kind::aboveDialog: gameObject().sprite().setSortingOrder(kHeldOrder); break;
        }
    }
}

}  // namespace game
