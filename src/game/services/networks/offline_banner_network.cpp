/*
 * Answers banner and interstitial requests without loading an ad: the factory methods hand out
 * objects whose calls do little more than write a line through recordAd under the name in
 * kNetwork. Ad unit, size, position and request are ignored and do not reach the trace. The
 * platform reference passes from the network to the objects it creates, so the platform must
 * outlive them, while the network itself may go first.
 */
#include "game/services/networks/offline_banner_network.hpp"

namespace game {

namespace {

constexpr std::string_view kNetwork = "Plover";

class OfflineBanner : public sky::ads::BannerView {
public:
    explicit OfflineBanner(sky::Platform& platform) : platform_(platform) {}
    void load(const sky::ads::Request&) override { platform_.recordAd(kNetwork, "loadBanner: no ads on this build"); }
    void show() override { platform_.recordAd(kNetwork, "showBanner: nothing to show"); }
    void hide() override { platform_.recordAd(kNetwork, "hideBanner"); }

private:
    sky::Platform& platform_;
};

class OfflineInterstitial : public sky::ads::Interstitial {
public:
    explicit OfflineInterstitial(sky::Platform& platform) : platform_(platform) {}
    void load(const sky::ads::Request&) override { platform_.recordAd(kNetwork, "loadInterstitial: not loaded"); }
    // Constant, and load() does not change it, so a caller that waits for true before show() keeps
    // waiting.
    bool isLoaded() const override { return false; }
    void show() override { platform_.recordAd(kNetwork, "showInterstitial: not loaded"); }

private:
    sky::Platform& platform_;
};

}  // namespace

std::unique_ptr<sky::ads::BannerView> OfflineBannerNetwork::createBanner(std::string_view, sky::ads::BannerSize,
                                                                         sky::ads::BannerPosition) {
    platform_.recordAd(kNetwork, "createBanner");
    return std::make_unique<OfflineBanner>(platform_);
}

std::unique_ptr<sky::ads::Interstitial> OfflineBannerNetwork::createInterstitial(std::string_view) {
    platform_.recordAd(kNetwork, "createInterstitial");
    return std::make_unique<OfflineInterstitial>(platform_);
}

}  // namespace game
