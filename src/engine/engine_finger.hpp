#pragma once
// The finger's two doors into the pointer phase: queued with the frame's other events (for a
// driver), or routed at once (for the game's filter, which runs inside the pointer phase).
#include "engine/engine.hpp"

namespace sky {

class Engine::Finger : public PointerPort {
public:
    enum class Mode { queued, routed };
    Finger(Engine& engine, Mode mode) : engine_(engine), mode_(mode) {}

    void send(PointerEvent e) override;
    bool fingerDown() const override;
    int sceneIndex() override;
    Object find(std::string_view name) override;
    Object under(Vec3 at) override;
    Bounds visibleArea() override;
    SafeArea safeArea() override;
    std::vector<Object> objects() override;
    std::vector<Object> touchables() override;
    Object buttonFor(std::string_view method) override;
    bool buttonEnabled(const Object& button) override;
    Platform& platform() override;
    void trace(std::string_view event, std::string_view op, std::string_view object) override;

private:
    Engine& engine_;
    Mode mode_;
};

}  // namespace sky
