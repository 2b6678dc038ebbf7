#include "engine/text_file.hpp"

#include <cerrno>
#include <cstring>

namespace sky {

std::ifstream openText(const std::filesystem::path& file, const std::function<void(const std::string&)>& fail) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) fail(file.string() + ": no such file");
    if (status.type() == std::filesystem::file_type::directory) fail(file.string() + ": is a folder, not a file");
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file.string() + ": cannot be read" + (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string()));
    // `fail` throws; reaching here means the file is open.
    return in;
}

}  // namespace sky
