#pragma once
// The one facade through which the screens ask for ads; it decides which network serves them.
// Created on first use, never destroyed.
#include <string>

namespace game {

class ExhibitAds {
public:
    static ExhibitAds& Instance();

    bool isForemost = false;  // true once every network has been initialised
    std::string intsPloverBanner;
    std::string intsPloverIntstl;

    void InitializeAllAds();
    void InitializeGannetAds();
    void ShowGannetAd();
    void InitializePloverBannerAd();
    void InitializePloverInterstitialAd();
    void ShowPloverInterstitialAd();
    void RevealPloverBanner();
    void ConcealPloverBanner();
    void InitializePuffinAdvertisements();
    void ShowPuffinAdvertisement();
    void ShowPuffinRewardedAd();

private:
    ExhibitAds() = default;
};

}  // namespace game
