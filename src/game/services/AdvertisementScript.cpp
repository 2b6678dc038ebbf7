/*
 * Prepares the shared ad facade when a scene starts and forwards two show requests to it. start()
 * connects the networks, then sets the unit ids, then initialises; the order matters because
 * initialising reads both.
 */
#include "game/services/AdvertisementScript.hpp"

#include "game/services/exhibit_ads.hpp"
#include "game/services/networks/offline_networks.hpp"

namespace game {

const sky::MethodTable& AdvertisementScript::methods() const {
    using T = AdvertisementScript;
    static const auto table = sky::MethodTable::of<T>({
        {"ShowGannetAds", &T::ShowGannetAds},
        {"ShowPloverInterstitialAd", &T::ShowPloverInterstitialAd},
    });
    return table;
}

std::string AdvertisementScript::unitId(const std::string& authored, std::string_view setting) const {
    // The scene's value wins, then the setting; with neither, the id is an empty string.
    return authored.empty() ? platform().setting(setting).value_or("") : authored;
}

void AdvertisementScript::start() {
    auto& ads = ExhibitAds::Instance(platform());
    if (!ads.connected()) ads.connect(platform(), offlineNetworks(platform()));

    ads.intsPloverBanner = unitId(PloverBannerID, "PloverBannerID");
    ads.intsPloverIntstl = unitId(PloverInterstitialID, "PloverInterstitialID");
    // The ids are set at every start, but isForemost lives on the facade, so a later scene does
    // not initialise again.
    if (!ads.isForemost) {
        ads.InitializeAllAds();
        ads.isForemost = true;
    }
}

void AdvertisementScript::ShowGannetAds() {
    ExhibitAds::Instance(platform()).ShowGannetAd();
    log("Show Gannet Called!");
}

void AdvertisementScript::ShowPloverInterstitialAd() {
    log("Show Plover Interstitial Called!");
    ExhibitAds::Instance(platform()).ShowPloverInterstitialAd();
}

}  // namespace game
