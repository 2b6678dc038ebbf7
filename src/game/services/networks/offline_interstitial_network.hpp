/*
 * Declares an interstitial network that holds its own two credential strings but only borrows the
 * platform, which must outlive it.
 */
#pragma once
#include <string>

#include "platform/ads.hpp"
#include "platform/services.hpp"

namespace game {

class OfflineInterstitialNetwork : public sky::ads::InterstitialNetwork {
public:
    struct Credentials {
        std::string appId;
        std::string signature;
    };
    OfflineInterstitialNetwork(sky::Platform& platform, Credentials credentials)
        : platform_(platform), credentials_(std::move(credentials)) {}
    void cacheInterstitial(const sky::ads::Request& request) override;
    void showInterstitial(const sky::ads::Request& request) override;

private:
    // Both strings must be non-empty: an appId with an empty signature counts as not configured.
    bool configured() const { return !credentials_.appId.empty() && !credentials_.signature.empty(); }
    sky::Platform& platform_;
    Credentials credentials_;
};

}  // namespace game
