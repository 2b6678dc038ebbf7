/*
 * Builds the banner, interstitial and video networks over one platform, which they borrow and
 * which must outlive them.
 */
#include "game/services/networks/offline_networks.hpp"

#include "game/services/networks/offline_banner_network.hpp"
#include "game/services/networks/offline_interstitial_network.hpp"
#include "game/services/networks/offline_video_network.hpp"

namespace game {

AdNetworks offlineNetworks(sky::Platform& platform) {
    // A missing setting becomes an empty string, which the network later reports as "no
    // credentials", so nothing fails here.
    OfflineInterstitialNetwork::Credentials credentials{platform.setting("GannetAppId").value_or(""),
                                                        platform.setting("GannetAppSignature").value_or("")};
    return {std::make_unique<OfflineBannerNetwork>(platform),
            std::make_unique<OfflineInterstitialNetwork>(platform, std::move(credentials)),
            std::make_unique<OfflineVideoNetwork>(platform)};
}

}  // namespace game
