#pragma once
// Plays the whole game as a child would, through press, drag and release only: title,
// selection, every tool of the repair with drags along paths onto its target, rubbing over the
// marks, pump taps, the fan button, the windows, a few taps on colour and tail, next, the
// finale, home. It reads the live state (the scene, the tool that is due, what is lit), so it
// can take over from wherever the game is.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/gestures/tool_gestures.hpp"
#include "touch.hpp"

namespace app {

class Autoplay {
public:
    enum class Outcome { playing, finished, stuck };

    // How the tools are used: dragged, or tapped once each as a child who cannot drag yet.
    enum class Hands { drag, tapsOnly };

    // Plays the aeroplanes in order, replaying from the finale between them.
    Autoplay(sky::Engine& engine, std::vector<int> aeroplanes, Hands hands = Hands::drag, double patienceSeconds = 90);

    void beforeFrame();
    Outcome outcome() const { return outcome_; }
    // Where it stands: the scene and the tool number.
    std::string whereabouts();

private:
    FrameTask play();
    FrameTask title();
    FrameTask selection();
    FrameTask instruction();
    FrameTask repair();
    FrameTask finale();
    FrameTask useTool(sky::Object tool);
    FrameTask tapTool(sky::Object tool);
    FrameTask tapButton(std::string method);
    std::string progress();
    double sceneSeconds() const;

    sky::Engine& engine_;
    Touch touch_;
    game::ToolGestures gestures_;
    std::vector<int> aeroplanes_;
    Hands hands_;
    std::size_t played_ = 0;  // finales seen
    long long patienceFrames_;
    std::unique_ptr<FrameTask> routine_;
    Outcome outcome_ = Outcome::playing;
    bool finaleSeen_ = false;
    int lastScene_ = -1;
    long long sceneStartFrame_ = 0;
    std::string lastProgress_;
    long long lastProgressFrame_ = 0;
};

}  // namespace app
