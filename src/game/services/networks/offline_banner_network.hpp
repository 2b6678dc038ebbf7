/*
 * Declares a banner network that needs nothing but the platform to build its ad objects; each
 * create call returns a new object that belongs to the caller.
 */
#pragma once
#include "platform/ads.hpp"
#include "platform/services.hpp"

namespace game {

class OfflineBannerNetwork : public sky::ads::BannerNetwork {
public:
    explicit OfflineBannerNetwork(sky::Platform& platform) : platform_(platform) {}
    std::unique_ptr<sky::ads::BannerView> createBanner(std::string_view unitId, sky::ads::BannerSize size,
                                                       sky::ads::BannerPosition position) override;
    std::unique_ptr<sky::ads::Interstitial> createInterstitial(std::string_view unitId) override;

private:
    sky::Platform& platform_;
};

}  // namespace game
