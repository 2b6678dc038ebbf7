/*
 * Answers cache and show requests with a trace line only; the credentials just pick the wording of
 * the cache line, and showing does not look at them.
 */
#include "game/services/networks/offline_interstitial_network.hpp"

namespace game {

namespace {
constexpr std::string_view kNetwork = "Gannet";
}

void OfflineInterstitialNetwork::cacheInterstitial(const sky::ads::Request&) {
    platform_.recordAd(kNetwork, configured() ? "cacheInterstitial: not loaded" : "cacheInterstitial: no credentials");
}

void OfflineInterstitialNetwork::showInterstitial(const sky::ads::Request&) {
    platform_.recordAd(kNetwork, "showInterstitial: not loaded");
}

}  // namespace game
