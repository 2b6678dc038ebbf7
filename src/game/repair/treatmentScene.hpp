#pragma once
// The controller of the repair scene, the same in both repair scenes (scene 3 for aeroplane 1,
// scene 2 for aeroplane 2), on the scene object "treatmentScene". It runs the repair as a
// numbered sequence of tools: `toolNumber` names the tool that is due and `enableFirsttool`
// brings it in. The step methods live in one file per step group:
//   treatmentScene.cpp                    fields, scene start, enableFirsttool, the hint hand, navigation
//   treatmentScene_methods.cpp            the table of methods reached by name
//   treatmentScene_tray.cpp               tray changes, finishing buttons, colour and tail
//   treatmentScene_cleaning.cpp           spray, brush, soap, shower, cloth, duster
//   treatmentScene_oil_screws.cpp         oil can and screws
//   treatmentScene_pump_tyres_chain.cpp   air pump, tyre dialog, chain
//   treatmentScene_laser.cpp              laser and scratches
//   treatmentScene_fan.cpp                fan repair and screw tightening
//   treatmentScene_hammer_windows.cpp     hammer and windows
#include <string_view>

#include "game/common/behaviour.hpp"

namespace game {

class treatmentScene : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "treatmentScene";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;
    void start() override;
    void publish(sky::FieldSink& out) const override;

    // Fields, with the values a new controller has; the scene start resets most of them.
    float xPos = -3.1642f;        // world x of the hint hand
    float yPos = -0.3706741f;     // world y of the hint hand
    int backTyreTapCount = 0;
    int toolNumber = 1;           // the tool that is due, 1 to 19
    int airPumpCount = 0;
    int cycleBodyCount = 1;       // body frame shown
    int cycleSeatCount = 1;       // tail frame shown
    int fanScrewCount = 0;
    int screwTightiningCount = 0;
    int HammerCount = 1;
    int WindowsCount = 0;

    // The tool sequence and the hint hand.
    void enableFirsttool();
    void playHandAnim();
    void stopHandAnim();
    void backBTnAction();
    void nextBtnAction();
    sky::Sequence dissableBtns();

    // Cleaning tools.
    void rustoilSprayActio1();
    void brushAction1();
    void soapImageAction1();
    void showerAction1();
    void waterDropsAction1();
    void pencileDustAction1();

    // Oil drops and screws.
    void oilDropAction1();
    void oilDropAction2();
    sky::Sequence oilDropAction3();
    void oilDropAction4();
    sky::Sequence oilDropAction5();
    void oilDropAction6();
    sky::Sequence oilDropAction7();
    void screwAction1();
    sky::Sequence screwAction2();

    // Air pump, tyre dialog and chain.
    void airFillingPumpAction1();
    void airPumpAction();
    void airPumpAction2();
    void frontTyreRepairBtnAction();
    void enableDialogTyreBtn2();
    void backTyreDialogBtnAction();
    void backTyreDialogBtnAction2();
    void enableFrontTyreBtn();
    void enableFrontTyreBtn2();
    void chainAction();

    // Laser and scratches.
    void backtyreAction();
    void lazerAction();
    void lazerAction2();
    void lazerAction3();
    void lazerAction4();
    void lazerAction6();
    void lazerAction7();
    void lazerAction8();
    sky::Sequence sacrachesAction1();
    sky::Sequence sacrachesAction2();
    sky::Sequence sacrachesAction5();

    // Fan repair and screw tightening.
    void backTyreRepairBtnAction();
    void enableDialogTyreBtn();
    void tool11Action();
    void tool11Action2();
    sky::Sequence tool11Action3();
    void tool11Action4();
    void tool11Action5();
    void fanUpperCoverAction();
    void fanUpperCoverAction2();
    void fanAction();
    void fanAction2();
    void cleanFanAction();
    void cleanUpperFramAction();
    void enableScrewForTightningScrew();
    void screwTightiningAction();
    void screwTightiningAction2();
    sky::Sequence screwTightiningAction3();
    void RemoveFanDialogAction();
    void RemoveFanDialogAction2();

    // Hammer and windows.
    void HammerAction1();
    void HammerAction2();
    sky::Sequence HammerAction3();
    void HammerAction4();
    void HammerAction5();
    void FrontWindowsAction();
    void centreWindowAction();
    void backWindowsAction();
    void windowRepairDialogAction1();
    void windowRepairDialogAction2();
    void windowRepairDialogAction3();
    void windowRepairShowerAction1();
    void windowRepairShowerAction2();
    void windowRepairTowelAction1();
    void windowRepairTowelAction2();
    void windowRepairTowelAction3();

    // Tray and finishing buttons.
    void showNextTools();
    void showNextTools2();
    void showNextTools3();
    void showNextTools4();
    void showNextBtn();
    void colorBtnAction();
    void seatBtnAction();

    // Shared by the step groups.
    // Destroys the tool's Drag component (it takes effect at the end of the frame).
    void removeDrag(std::string_view tool) const;
    // `xPos`, `yPos` := (x, y), then playHandAnim.
    void handAt(float x, float y);
    // `toolNumber` + 1, then enableFirsttool.
    void nextTool();
    // A new 2D box collider and the physics layer, so a contact counter can reach the mark.
    void arm(std::string_view mark, int layer) const;

};

}  // namespace game
