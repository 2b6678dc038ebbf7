#pragma once
// The background music: the first one to wake stays for the whole run and plays on through
// every scene; a later one, in the same scene or another, removes its whole object.
#include "game/common/behaviour.hpp"

namespace game {

class BgSoundController : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "BgSoundController";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;

    // The engine's one registered background music (none before the first wakes). It is held per
    // engine, so that two engines in one process each keep their own.
    static sky::Object playing(sky::Platform& platform);
};

}  // namespace game
