/*
 * Declares a video network that supports whatever platform name it is asked about, yet is ready
 * for no placement. show() reports failure before it returns, so a handler must cope with running
 * inside that call.
 */
#pragma once
#include "platform/ads.hpp"
#include "platform/services.hpp"

namespace game {

class OfflineVideoNetwork : public sky::ads::VideoNetwork {
public:
    explicit OfflineVideoNetwork(sky::Platform& platform) : platform_(platform) {}
    bool isSupported(std::string_view platformName) const override;
    void initialize(std::string_view gameId, bool testMode, const sky::ads::Request& request) override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement, const sky::ads::Request& request, ResultHandler onResult) override;

private:
    sky::Platform& platform_;
};

}  // namespace game
