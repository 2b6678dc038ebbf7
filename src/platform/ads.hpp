#pragma once
// The three ad networks as the game sees them. Every request says whether the audience is
// children; there are no targeting options of any kind.
#include <functional>
#include <memory>
#include <string_view>

namespace sky::ads {

struct Request {
    bool childDirected = true;
};

enum class BannerSize { smart };  // the full width of the screen
enum class BannerPosition { top };
enum class ShowResult { finished, skipped, failed };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const Request& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void load(const Request& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// Banners at the top of the screen and full-screen interstitials.
class BannerNetwork {
public:
    virtual ~BannerNetwork() = default;
    virtual std::unique_ptr<BannerView> createBanner(std::string_view unitId, BannerSize size, BannerPosition position) = 0;
    virtual std::unique_ptr<Interstitial> createInterstitial(std::string_view unitId) = 0;
};

// Full-screen interstitials only, at the network's default location.
class InterstitialNetwork {
public:
    virtual ~InterstitialNetwork() = default;
    virtual void cacheInterstitial(const Request& request) = 0;
    virtual void showInterstitial(const Request& request) = 0;
};

// Full-screen videos, plain or rewarded, by placement.
class VideoNetwork {
public:
    static constexpr std::string_view kDefaultPlacement = "video";
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";
    using ResultHandler = std::function<void(ShowResult)>;

    virtual ~VideoNetwork() = default;
    virtual bool isSupported(std::string_view platformName) const = 0;
    virtual void initialize(std::string_view gameId, bool testMode, const Request& request) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    virtual void show(std::string_view placement, const Request& request, ResultHandler onResult = {}) = 0;
};

}  // namespace sky::ads
