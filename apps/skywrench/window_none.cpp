/*
 * Turns down every request for a window, giving the reason in `why`.
 */
#include "window.hpp"

namespace app {

std::optional<sky::Backend> makeWindowBackend(const Options&, const std::filesystem::path&, std::string& why) {
    why = "this build has no window backend";
    return std::nullopt;
}

}  // namespace app
