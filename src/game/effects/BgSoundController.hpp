#pragma once
// The background music: the first one to wake stays for the whole run and plays on through
// every scene; a later one, in the same scene or another, removes its whole object.
#include "game/common/Behaviour.hpp"

namespace game {

class BgSoundController : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "BgSoundController";
    std::string_view typeName() const override { return kTypeName; }
    ~BgSoundController() override;
    void awake() override;

    // The one registered background music; it is never destroyed while the game runs.
    static inline const BgSoundController* instance = nullptr;
};

}  // namespace game
