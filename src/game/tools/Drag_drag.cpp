// Dragging a tool: each drag event tests it against its target and may trigger its step.
// Tools without a row ("tool1", "tool2", "tool5", "tool6", the fan's cover and fan, the chain)
// only follow the finger; their steps come from contact counters or the release.
#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"
#include "game/tools/Drag.hpp"

namespace game {

void Drag::dragEffects(std::string_view tool, sky::Vec3 toolAt) {
    if (tool == "tool3") {
        soapRule(toolAt);
    } else if (tool == "tool4") {
        showerRule();
    } else if (tool == "tool7") {
        if (inside("char1", toolAt)) controller().oilDropAction1();
    } else if (tool == "tool8") {
        screwRule(toolAt);
    } else if (tool == "tool9") {
        if (inside("rect1", toolAt)) controller().airFillingPumpAction1();
    } else if (tool == "tool11") {
        if (!inside("fanEmptyFram", toolAt)) return;
        // The same screwdriver first loosens the fan's screws and, once the fan is clean,
        // tightens them.
        auto& state = GameManager::Instance(platform());
        if (state.isScrewTightning) {
            controller().screwTightiningAction();
            startSound("boingSound");
        } else {
            controller().tool11Action();
            startSound("boingSound");
            state.isScrewTightning = true;
        }
    } else if (tool == "cleanedFan") {
        if (!inside("fanEmptyFram", toolAt)) return;
        controller().cleanFanAction();
        startSound("boingSound");
    } else if (tool == "cleanedUpperFram") {
        if (!inside("fanEmptyFram", toolAt)) return;
        controller().cleanUpperFramAction();
        startSound("boingSound");
    } else if (tool == "tool12") {
        if (inside("char1", toolAt)) controller().HammerAction1();
    } else if (tool == "tool15") {
        windowSoapRule(toolAt);
    } else if (tool == "tool14") {
        windowShowerRule(toolAt);
    } else if (tool == "tool13") {
        windowTowelRule(toolAt);
    }
}

}  // namespace game
