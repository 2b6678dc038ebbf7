#pragma once
// Hands the ad-unit identifiers to the ad facade and initialises the networks once a run.
// Whichever scene carries it must start it before the selection screen first starts.
#include <string>
#include <string_view>

#include "game/common/behaviour.hpp"

namespace game {

class AdvertisementScript : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "AdvertisementScript";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;
    void start() override;

    // Scene settings; when a scene leaves one empty, the settings file's value of the same
    // name is taken, so that the identifiers need not live in the scene files.
    std::string PloverBannerID;
    std::string PloverInterstitialID;

    void ShowGannetAds();
    void ShowPloverInterstitialAd();

private:
    std::string unitId(const std::string& authored, std::string_view setting) const;
};

}  // namespace game
