#pragma once
// What the backend answers about the machine the game runs on.
#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

class Host {
public:
    virtual ~Host() = default;
    virtual std::string platformName() const = 0;
    virtual void openUrl(std::string_view url) = 0;
    virtual void setCursorVisible(bool visible) = 0;
    // The per-application writable directory (not necessarily created yet); empty when the
    // platform offers none.
    virtual std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) = 0;
};

}  // namespace sky
