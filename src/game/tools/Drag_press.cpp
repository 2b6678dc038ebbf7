// Picking a tool up: its hint and sound come on and it stops pulsing.
#include "game/repair/treatmentScene.hpp"
#include "game/state/GameManager.hpp"
#include "game/tools/Drag.hpp"
#include "game/tools/screwPlaces.hpp"

namespace game {

namespace {
constexpr sky::Vec3 kFull{1, 1, 1};
constexpr sky::Vec3 kHeld{0.9f, 0.9f, 1};
}  // namespace

void Drag::pressEffects(std::string_view tool) {
    if (tool == "tool1") {
        pulseRemoved();
        setScale("tool1", kFull);
        setScale("Spray", kFull);
        show("instruction1");
        startSound("rustOilSound");
        startSound("itemclick");
        sprite("Spray").playAnimation();
    } else if (tool == "tool2") {
        pulseRemoved();
        particles("dustparticle").play();
        startSound("itemclick");
        show("instruction2");
        setScale("tool2", kHeld);
        startSound("rubSound");
    } else if (tool == "tool3") {
        pulseRemoved();
        startSound("itemclick");
        show("instruction3");
        setScale("tool3", kHeld);
    } else if (tool == "tool4") {
        pulseRemoved();
        startSound("itemclick");
        setScale("tool4", kFull);
        setScale("showerAnimation", kFull);
        sprite("showerAnimation").playAnimation();
        show("instruction4");
        startSound("showerSound");
    } else if (tool == "tool5") {
        pulseRemoved();
        startSound("itemclick");
        show("instruction5");
        setScale("tool5", kHeld);
        startSound("clothSound");
    } else if (tool == "tool6") {
        startSound("itemclick");
        pulseRemoved();
        show("instruction6");
        setScale("tool6", kHeld);
    } else if (tool == "tool7") {
        startSound("itemclick");
        pulseRemoved();
        show("instruction7");
        setScale("tool7", kHeld);
    } else if (tool == "tool8") {
        startSound("itemclick");
        pulseRemoved();
        show("instruction8");
        setScale("tool8", kHeld);
        if (const auto place = screwPlace(GameManager::Instance().screwCount)) controller().handAt(place->handX, place->handY);
    } else if (tool == "tool9") {
        startSound("itemclick");
        pulseRemoved();
        show("instruction9");
        setScale("tool9", kFull);
    } else if (tool == "tool11") {
        startSound("itemclick");
        pulseRemoved();
        setScale("tool11", kFull);
    } else if (tool == "fanUpperCover" || tool == "fan" || tool == "cleanedFan" || tool == "cleanedUpperFram") {
        // The fan parts never pulse, so there is no pulse to take away.
        startSound("itemclick");
        setScale(tool, kFull);
    } else if (tool == "tool12") {
        controller().handAt(3.41f, 1.58f);
        startSound("itemclick");
        pulseRemoved();
        setScale("tool12", kFull);
    } else if (tool == "tool15") {
        startSound("itemclick");
        pulseRemoved();
        setScale("tool15", kFull);
        gameObject().sprite().setSortingOrder(kHeldOrder);
    } else if (tool == "tool14") {
        startSound("itemclick");
        pulseRemoved();
        setScale("tool14", kFull);
        setScale("dialogShowSprite", kFull);
        sprite("dialogShowSprite").playAnimation();
        startSound("showerSound");
        gameObject().sprite().setSortingOrder(kHeldOrder);
    } else if (tool == "tool13") {
        startSound("itemclick");
        pulseRemoved();
        setScale("tool13", kFull);
        startSound("clothSound");
        gameObject().sprite().setSortingOrder(kHeldOrder);
    }
}

}  // namespace game
