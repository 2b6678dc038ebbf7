/*
 * Checks a configured store address and builds page links on it. storeBase strips trailing
 * slashes, tests the scheme, then has hostOf extract the host and placeholderHost judge it; a
 * failure at any step gives nothing. developerPage and appPage do no checks, so they rely on a
 * base that storeBase returned.
 */
#include "game/screens/store_links.hpp"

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
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// The cuts run from the outside in: "me@Shop.:80" loses the user, then the port, then the final
// dot, and ends as "shop". Text without "://" gives an empty string.
std::string hostOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view authority = address.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The user part goes before the port is cut, since "user:password@" has a colon of its own.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // A bracketed IPv6 address contains colons, so cutting at the first one would break it.
    if (!authority.starts_with('[')) authority = authority.substr(0, authority.find(':'));
    while (authority.ends_with('.')) authority.remove_suffix(1);
    return lowered(authority);
}

// Expects the lowered, dotless form hostOf returns. The leading dot in the suffix keeps
// "notinvalid" from matching.
bool placeholderHost(std::string_view host) { return host == "invalid" || host.ends_with(".invalid"); }

std::optional<std::string> storeBase(std::optional<std::string> setting) {
    if (!setting) return std::nullopt;
    std::string base = std::move(*setting);
    while (!base.empty() && base.back() == '/') base.pop_back();
    const std::string start = lowered(std::string_view(base).substr(0, 8));
    const std::size_t host = start.starts_with("https://") ? 8 : start.starts_with("http://") ? 7 : 0;
    if (host == 0 || host == base.size()) return std::nullopt;
    const std::string name = hostOf(base);
    // With only ":80" after the scheme the length test above passes, but the name is empty.
    if (name.empty() || placeholderHost(name)) return std::nullopt;
    return base;
}

std::string developerPage(std::string_view base) { return std::string(base) + "/store/apps/developer?id=Tinkerloft"; }

std::string appPage(std::string_view base, std::string_view appIdentifier) {
    return std::string(base) + "/store/apps/details?id=" + percentEncoded(appIdentifier);
}

}  // namespace game
