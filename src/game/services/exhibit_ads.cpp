/*
 * Routes the game's ad requests to three networks. connect() comes first, then the unit ids, then
 * the Initialize calls that read them. The banner and interstitial handles stay in the facade
 * between calls, so one call can load an ad and a later one show it.
 */
#include "game/services/exhibit_ads.hpp"

namespace game {

using sky::ads::BannerPosition;
using sky::ads::BannerSize;
using sky::ads::ShowResult;
using sky::ads::VideoNetwork;

ExhibitAds& ExhibitAds::Instance(sky::Platform& engine) {
    return engine.gameState().get<ExhibitAds>([] { return std::make_unique<ExhibitAds>(Key{}); });
}

void ExhibitAds::connect(sky::Platform& platform, AdNetworks networks) {
    // A non-null platform_ is all that connected() tests, so the three networks passed in must be
    // non-null too: they are used without a check of their own.
    platform_ = &platform;
    networks_ = std::move(networks);
}

void ExhibitAds::InitializeAllAds() {
    InitializeGannetAds();
    InitializePloverBannerAd();
    InitializePloverInterstitialAd();
    InitializePuffinAdvertisements();
}

void ExhibitAds::InitializeGannetAds() {
    if (connected()) networks_.gannet->cacheInterstitial(CreateAdvertisementRequest());
}

void ExhibitAds::ShowGannetAd() {
    if (connected()) networks_.gannet->showInterstitial(CreateAdvertisementRequest());
}

void ExhibitAds::InitializePloverBannerAd() {
    if (!connected()) return;
    // A repeated call replaces the handle and destroys the previous banner view.
    banner = networks_.plover->createBanner(intsPloverBanner, BannerSize::smart, BannerPosition::top);
    banner->load(CreateAdvertisementRequest());
    banner->show();
}

void ExhibitAds::InitializePloverInterstitialAd() {
    if (!connected()) return;
    // Replaces the previous interstitial, loaded or not. Showing one does not request another, so
    // callers come back here for the next.
    interstitial = networks_.plover->createInterstitial(intsPloverIntstl);
    interstitial->load(CreateAdvertisementRequest());
}

// An interstitial that was never requested or has not finished loading falls back to a plain
// video; if that is not ready either, nothing is shown.
void ExhibitAds::ShowPloverInterstitialAd() {
    if (interstitial && interstitial->isLoaded())
        interstitial->show();
    else
        ShowPuffinAdvertisement();
}

sky::ads::Request ExhibitAds::CreateAdvertisementRequest() const {
    // Children are the audience unless the settings say otherwise in so many words.
    const auto flag = platform_ ? platform_->setting("childDirected") : std::nullopt;
    // Just the exact texts "false" and "0" turn the flag off. A missing setting equals neither, so
    // it leaves the flag on, as would "False" or "no".
    return {.childDirected = !(flag == "false" || flag == "0")};
}

void ExhibitAds::RevealPloverBanner() {
    if (banner) banner->show();
}

void ExhibitAds::ConcealPloverBanner() {
    if (banner) banner->hide();
}

void ExhibitAds::InitializePuffinAdvertisements() {
    // connected() is tested first because the second half reads platform_.
    if (!connected() || !networks_.puffin->isSupported(platform_->platformName())) return;
    networks_.puffin->initialize(platform_->setting("PuffinGameId").value_or(""), false, CreateAdvertisementRequest());
}

void ExhibitAds::ShowPuffinAdvertisement() {
    if (connected() && networks_.puffin->isReady(VideoNetwork::kDefaultPlacement))
        networks_.puffin->show(VideoNetwork::kDefaultPlacement, CreateAdvertisementRequest());
}

void ExhibitAds::ShowPuffinRewardedAd() {
    if (!connected()) return;
    // The callback holds a bare pointer to this facade, which therefore has to outlive the pending
    // video.
    networks_.puffin->show(VideoNetwork::kRewardedPlacement, CreateAdvertisementRequest(),
                           [this](ShowResult result) { HandleShowResult(result); });
}

// Each result selects a log level and a message; no game state changes here.
void ExhibitAds::HandleShowResult(ShowResult result) {
    if (!connected()) return;
    switch (result) {
        case ShowResult::finished: platform_->log(sky::LogLevel::info, "Video completed - Offer a reward to the player"); break;
        case ShowResult::skipped: platform_->log(sky::LogLevel::warning, "Video was skipped - Do NOT reward the player"); break;
        case ShowResult::failed: platform_->log(sky::LogLevel::error, "Video failed to show"); break;
    }
}

}  // namespace game
