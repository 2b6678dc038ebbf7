// Placeholder bodies until the ad networks are wired in; replaced by the services work.
#include "game/services/ExhibitAds.hpp"

#include <memory>

namespace game {

ExhibitAds& ExhibitAds::Instance() {
    static std::unique_ptr<ExhibitAds> instance;
    if (!instance) instance.reset(new ExhibitAds());
    return *instance;
}

void ExhibitAds::InitializeAllAds() {}
void ExhibitAds::InitializeGannetAds() {}
void ExhibitAds::ShowGannetAd() {}
void ExhibitAds::InitializePloverBannerAd() {}
void ExhibitAds::InitializePloverInterstitialAd() {}
void ExhibitAds::ShowPloverInterstitialAd() {}
void ExhibitAds::RevealPloverBanner() {}
void ExhibitAds::ConcealPloverBanner() {}
void ExhibitAds::InitializePuffinAdvertisements() {}
void ExhibitAds::ShowPuffinAdvertisement() {}
void ExhibitAds::ShowPuffinRewardedAd() {}

}  // namespace game
