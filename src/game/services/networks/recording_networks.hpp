#pragma once
// Networks for tests: what loads and what is ready is set by the test, and every request is
// written down in order, one line each ("Plover createInterstitial unit-2").
#include <memory>
#include <string>
#include <vector>

#include "game/services/ad_networks.hpp"

namespace game {

class RecordingAds : public std::enable_shared_from_this<RecordingAds> {
public:
    static std::shared_ptr<RecordingAds> make() { return std::shared_ptr<RecordingAds>(new RecordingAds()); }

    // The three networks, all writing into this record.
    AdNetworks networks();

    bool interstitialsLoad = false;  // a Plover interstitial that is loaded from now on reports loaded
    bool videoReady = false;
    bool videoSupported = true;
    std::vector<std::string> calls;
    sky::ads::VideoNetwork::ResultHandler pendingResult;  // of the last video shown

    void note(std::string line) { calls.push_back(std::move(line)); }

private:
    RecordingAds() = default;
};

}  // namespace game
