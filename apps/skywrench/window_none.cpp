#include "window.hpp"

namespace app {

std::unique_ptr<sky::Backend> makeWindowBackend(const Options&, const std::filesystem::path&, std::string& why) {
    why = "this build has no window backend";
    return nullptr;
}

}  // namespace app
