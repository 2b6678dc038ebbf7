// Putting a tool down: its hint and sound go and it pulses again. The fan's cover and fan and
// the chain complete their steps here, wherever they are dropped.
#include "game/repair/treatmentScene.hpp"
#include "game/tools/Drag.hpp"

namespace game {

// The names are tried in turn and one branch at most runs, so a name without a branch, such as
// tool10, changes nothing. A scene lookup that finds no object throws and ends the handler, so the
// steps after it in that branch are skipped.
void Drag::releaseEffects(std::string_view tool) {
    if (tool == "tool1") {
        setScale("Spray", {1, 1, 1});
        hide("instruction1");
        sound("rustOilSound").stop();
        pulseReAdded();
        sprite("Spray").stopAnimation();
    } else if (tool == "tool2") {
        pulseReAdded();
        particles("dustparticle").stop();
        hide("instruction2");
        sound("rubSound").stop();
    } else if (tool == "tool3") {
        pulseReAdded();
        hide("instruction3");
    } else if (tool == "tool4") {
        hide("instruction4");
        // The pulse grows by 0.1 from the scale it finds when it starts, so a scale of 1 here
        // gives a swing between 1 and 1.1.
        setScale("tool4", {1, 1, 1});
        hide("showerAnimation");
        sprite("showerAnimation").stopAnimation();
        pulseReAdded();
        sound("showerSound").stop();
    } else if (tool == "tool5") {
        pulseReAdded();
        hide("instruction5");
        sound("clothSound").stop();
    } else if (tool == "tool6") {
        pulseReAdded();
        hide("instruction6");
        sound("clothSound").stop();
    } else if (tool == "tool7") {
        pulseReAdded();
        hide("instruction7");
    } else if (tool == "tool8") {
        pulseReAdded();
        hide("instruction8");
        controller().stopHandAnim();
    } else if (tool == "tool9") {
        pulseReAdded();
        hide("instruction9");
    } else if (tool == "tool11") {
        pulseReAdded();
    } else if (tool == "fanUpperCover") {
        startSound("boingSound");
        controller().fanUpperCoverAction();
    } else if (tool == "fan") {
        controller().fanAction();
        startSound("boingSound");
    } else if (tool == "cleanedFan") {
        // No pulse is asked for here: the part only takes a fixed size, 0.6 in x and y.
        setScale("cleanedFan", {0.6f, 0.6f, 1});
    } else if (tool == "cleanedUpperFram") {
        setScale("cleanedUpperFram", {0.5f, 0.5f, 1});
    } else if (tool == "cyclechain") {
        controller().chainAction();
    } else if (tool == "tool12") {
        pulseReAdded();
        controller().stopHandAnim();
    } else if (tool == "tool15") {
        pulseReAdded();
        // The window rules give a tool this same order when their step completes; setting it on
        // release as well covers a drag that ends earlier.
        gameObject().sprite().setSortingOrder(kPutDownOrder);
    } else if (tool == "tool14") {
        pulseReAdded();
        // Scaled to nothing instead of hidden, unlike showerAnimation, so it stays invisible until
        // something sets a scale other than zero.
        setScale("dialogShowSprite", {0, 0, 0});
        sprite("dialogShowSprite").stopAnimation();
        sound("showerSound").stop();
        gameObject().sprite().setSortingOrder(kPutDownOrder);
    } else if (tool == "tool13") {
        pulseReAdded();
        sound("clothSound").stop();
        gameObject().sprite().setSortingOrder(kPutDownOrder);
    }
}

}  // namespace game
