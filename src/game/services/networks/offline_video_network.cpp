#include "game/services/networks/offline_video_network.hpp"

#include <string>

namespace game {

namespace {
constexpr std::string_view kNetwork = "Puffin";
}

bool OfflineVideoNetwork::isSupported(std::string_view) const { return true; }

void OfflineVideoNetwork::initialize(std::string_view gameId, bool, const sky::ads::Request&) {
    platform_.recordAd(kNetwork, gameId.empty() ? "initialize: no game identifier" : "initialize");
}

bool OfflineVideoNetwork::isReady(std::string_view placement) const {
    platform_.recordAd(kNetwork, "isReady " + std::string(placement) + ": not ready");
    return false;
}

void OfflineVideoNetwork::show(std::string_view placement, const sky::ads::Request&, ResultHandler onResult) {
    platform_.recordAd(kNetwork, "show " + std::string(placement) + ": not ready");
    // A video that cannot be shown has failed to show, and its caller is told so.
    if (onResult) onResult(sky::ads::ShowResult::failed);
}

}  // namespace game
