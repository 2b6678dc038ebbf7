/*
 * Turns calls on the ad interfaces into text lines in one shared RecordingAds and answers queries
 * from the switches it holds. networks() gives each network a shared_ptr to the record, and the
 * banner network passes it on to the views it makes, so the record lives at least as long as the
 * last of them. The switches are read at different moments: interstitial loading is fixed at
 * load(), video readiness is looked up at each query.
 */
#include "game/services/networks/recording_networks.hpp"

namespace game {

namespace {

using Record = std::shared_ptr<RecordingAds>;

// The leading space lets the word be appended directly: a child-directed banner load is noted as
// "Plover loadBanner child".
std::string audience(const sky::ads::Request& request) { return request.childDirected ? " child" : " general"; }

class Banner : public sky::ads::BannerView {
public:
    explicit Banner(Record r) : r_(std::move(r)) {}
    void load(const sky::ads::Request& request) override { r_->note("Plover loadBanner" + audience(request)); }
    void show() override { r_->note("Plover showBanner"); }
    void hide() override { r_->note("Plover hideBanner"); }

private:
    Record r_;
};

class Interstitial : public sky::ads::Interstitial {
public:
    Interstitial(Record r, std::string unit) : r_(std::move(r)), unit_(std::move(unit)) {}
    void load(const sky::ads::Request& request) override {
        r_->note("Plover loadInterstitial " + unit_ + audience(request));
        // Copied at load time: a later change of interstitialsLoad reaches this object only at its
        // next load(), which can also turn loaded_ back to false.
        loaded_ = r_->interstitialsLoad;
    }
    bool isLoaded() const override { return loaded_; }
    // Noted whether or not a load succeeded, and isLoaded() keeps its answer afterwards.
    void show() override { r_->note("Plover showInterstitial " + unit_); }

private:
    Record r_;
    std::string unit_;
    bool loaded_ = false;
};

class BannerNetwork : public sky::ads::BannerNetwork {
public:
    explicit BannerNetwork(Record r) : r_(std::move(r)) {}
    std::unique_ptr<sky::ads::BannerView> createBanner(std::string_view unit, sky::ads::BannerSize size,
                                                       sky::ads::BannerPosition position) override {
        // Both must match: a smart banner at another position is noted as "other".
        const bool smartTop = size == sky::ads::BannerSize::smart && position == sky::ads::BannerPosition::top;
        r_->note("Plover createBanner " + std::string(unit) + (smartTop ? " smart top" : " other"));
        return std::make_unique<Banner>(r_);
    }
    std::unique_ptr<sky::ads::Interstitial> createInterstitial(std::string_view unit) override {
        r_->note("Plover createInterstitial " + std::string(unit));
        return std::make_unique<Interstitial>(r_, std::string(unit));
    }

private:
    Record r_;
};

class InterstitialNetwork : public sky::ads::InterstitialNetwork {
public:
    explicit InterstitialNetwork(Record r) : r_(std::move(r)) {}
    void cacheInterstitial(const sky::ads::Request& request) override { r_->note("Gannet cache" + audience(request)); }
    void showInterstitial(const sky::ads::Request& request) override { r_->note("Gannet show" + audience(request)); }

private:
    Record r_;
};

class VideoNetwork : public sky::ads::VideoNetwork {
public:
    explicit VideoNetwork(Record r) : r_(std::move(r)) {}
    bool isSupported(std::string_view) const override { return r_->videoSupported; }
    void initialize(std::string_view gameId, bool testMode, const sky::ads::Request& request) override {
        r_->note("Puffin initialize " + std::string(gameId) + (testMode ? " test" : " live") + audience(request));
    }
    bool isReady(std::string_view) const override { return r_->videoReady; }
    void show(std::string_view placement, const sky::ads::Request& request, ResultHandler onResult) override {
        r_->note("Puffin show " + std::string(placement) + audience(request));
        // Kept, not called, so the test decides when the video ends and with which result. Another
        // show() replaces the handler, so a test that needs the first one must use it before then.
        r_->pendingResult = std::move(onResult);
    }

private:
    Record r_;
};

}  // namespace

AdNetworks RecordingAds::networks() {
    // Works only on an object already owned by a shared_ptr, which make() guarantees; otherwise
    // shared_from_this() throws std::bad_weak_ptr.
    auto self = shared_from_this();
    return {std::make_unique<BannerNetwork>(self), std::make_unique<InterstitialNetwork>(self),
            std::make_unique<VideoNetwork>(self)};
}

}  // namespace game
