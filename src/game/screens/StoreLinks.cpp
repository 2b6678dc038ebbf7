/*
 * Turns a configured web address into links to store pages. storeBase vets the setting and returns
 * it without trailing slashes; developerPage and appPage only append a fixed path and check
 * nothing, so they are to be given a base that storeBase returned.
 */
#include "game/screens/StoreLinks.hpp"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

bool unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: '/' is 0x2F and becomes %2F.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::optional<std::string> storeBase(std::optional<std::string> setting) {
    if (!setting) return std::nullopt;
    std::string base = std::move(*setting);
    while (!base.empty() && base.back() == '/') base.pop_back();
    const std::string start = lowered(std::string_view(base).substr(0, 8));
    const std::size_t host = start.starts_with("https://") ? 8 : start.starts_with("http://") ? 7 : 0;
    if (host == 0 || host == base.size()) return std::nullopt;
    return base;
}

std::string developerPage(std::string_view base) { return std::string(base) + "/store/apps/developer?id=Tinkerloft"; }

std::string appPage(std::string_view base, std::string_view appIdentifier) {
    return std::string(base) + "/store/apps/details?id=" + percentEncoded(appIdentifier);
}

}  // namespace game
