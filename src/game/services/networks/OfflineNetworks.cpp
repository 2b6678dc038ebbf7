/*
 * Builds the three ad networks around one platform, passing a missing credential setting on as an
 * empty string. The braces fill AdNetworks by position, so their order follows that struct:
 * plover, gannet, puffin.
 */
#include "game/services/networks/OfflineNetworks.hpp"

#include "game/services/networks/OfflineBannerNetwork.hpp"
#include "game/services/networks/OfflineInterstitialNetwork.hpp"
#include "game/services/networks/OfflineVideoNetwork.hpp"

namespace game {

AdNetworks offlineNetworks(sky::Platform& platform) {
    OfflineInterstitialNetwork::Credentials credentials{platform.setting("GannetAppId").value_or(""),
                                                        platform.setting("GannetAppSignature").value_or("")};
    return {std::make_unique<OfflineBannerNetwork>(platform),
            std::make_unique<OfflineInterstitialNetwork>(platform, std::move(credentials)),
            std::make_unique<OfflineVideoNetwork>(platform)};
}

}  // namespace game
