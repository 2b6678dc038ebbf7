#pragma once
// The three networks the ad facade serves ads from, by role.
#include <memory>

#include "platform/ads.hpp"

namespace game {

struct AdNetworks {
    std::unique_ptr<sky::ads::BannerNetwork> plover;        // banner and interstitials
    std::unique_ptr<sky::ads::InterstitialNetwork> gannet;  // interstitials only
    std::unique_ptr<sky::ads::VideoNetwork> puffin;         // plain and rewarded videos
};

}  // namespace game
