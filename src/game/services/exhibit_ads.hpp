#pragma once
// The one facade through which the screens ask for ads; it decides which network serves them.
// Created on an engine's first use and kept by that engine: it and its handles outlive every scene
// and go with the engine.
#include <memory>
#include <string>
#include <string_view>

#include "game/services/ad_networks.hpp"
#include "platform/ads.hpp"
#include "platform/services.hpp"

namespace game {

class ExhibitAds {
public:
    // The facade of the engine behind that platform (a component's own platform()).
    static ExhibitAds& Instance(sky::Platform& engine);

    // The networks, and the platform whose settings configure them and whose log the facade
    // writes to, for the rest of the run. Until then every operation does nothing.
    void connect(sky::Platform& platform, AdNetworks networks);
    bool connected() const { return platform_ != nullptr; }

    bool isForemost = false;  // true once every network has been initialised
    std::string intsPloverBanner;
    std::string intsPloverIntstl;
    std::unique_ptr<sky::ads::BannerView> banner;
    std::unique_ptr<sky::ads::Interstitial> interstitial;  // the one most recently requested

    void InitializeAllAds();
    void InitializeGannetAds();
    void ShowGannetAd();
    void InitializePloverBannerAd();
    void InitializePloverInterstitialAd();
    void ShowPloverInterstitialAd();
    sky::ads::Request CreateAdvertisementRequest() const;
    void RevealPloverBanner();
    void ConcealPloverBanner();
    void InitializePuffinAdvertisements();
    void ShowPuffinAdvertisement();
    void ShowPuffinRewardedAd();
    void HandleShowResult(sky::ads::ShowResult result);

    // Only the engine's slot makes one: the key keeps the facade single per engine.
    class Key {
        friend class ExhibitAds;
        Key() = default;
    };
    explicit ExhibitAds(Key) {}

private:
    sky::Platform* platform_ = nullptr;
    AdNetworks networks_;
};

}  // namespace game
