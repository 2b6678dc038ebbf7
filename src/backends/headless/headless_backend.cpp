#include "backends/headless/headless_backend.hpp"

#include <chrono>
#include <cstdlib>

namespace sky {

namespace {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {}

    std::string_view name() const override { return "headless"; }
    Vec2 screenSize() const override { return options_.screen; }
    void pollEvents(std::vector<InputEvent>&) override {}
    bool realtime() const override { return false; }
    double seconds() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void sleepUntil(double) override {}
    bool draws() const override { return false; }
    void draw(const DrawList&) override {}
    bool captureLastFrame(const std::filesystem::path&, std::string& error) override {
        error = "the headless backend draws no pictures (run with --renderer software for captures)";
        return false;
    }
    void playClip(int, const std::filesystem::path&, bool, float) override {}
    void stopVoice(int) override {}
    void pauseAudio(bool) override {}
    std::string platformName() const override { return options_.platformName; }
    void openUrl(std::string_view) override {}
    void setCursorVisible(bool) override {}
    std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) override {
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::filesystem::path base;
        if (data && *data) base = data;
        else if (home && *home) base = std::filesystem::path(home) / ".local" / "share";
        else {
            // The last resort; an unusable TMPDIR leaves no folder, which the engine reports.
            std::error_code ec;
            base = std::filesystem::temp_directory_path(ec);
            if (ec) return {};
        }
        return base / std::string(organisation) / std::string(application);
    }

private:
    HeadlessOptions options_;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(HeadlessOptions options) {
    return std::make_unique<HeadlessBackend>(std::move(options));
}

}  // namespace sky
