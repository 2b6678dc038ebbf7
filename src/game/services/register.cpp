/*
 * Adds two components to the registry; the second comes with two named settings, each paired with
 * a pointer to the member it belongs to.
 */
#include "game/registration.hpp"
#include "game/services/AdvertisementScript.hpp"
#include "game/services/CaptureScrn.hpp"

namespace game {

void registerServices(sky::ComponentRegistry& registry) {
    registry.add<CaptureScrn>();
    registry.add<AdvertisementScript>({sky::setting("PloverBannerID", &AdvertisementScript::PloverBannerID),
                                       sky::setting("PloverInterstitialID", &AdvertisementScript::PloverInterstitialID)});
}

}  // namespace game
