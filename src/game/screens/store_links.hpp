#pragma once
// The store's pages, built from the store's web address (a setting) so that nothing the
// platform reports can move the link to another host or path.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Every byte outside the unreserved set of URLs as %XX.
std::string percentEncoded(std::string_view text);

// The address must be http or https with a host, and the host not under `.invalid`: that name
// is kept for addresses that must never resolve, which makes it the placeholder of a build with
// no store. A trailing slash is dropped. Otherwise nothing: the caller opens nothing, and the
// title shows no store buttons.
std::optional<std::string> storeBase(std::optional<std::string> setting);

// The host part of an http(s) address, lowered, without user, port or a final dot.
std::string hostOf(std::string_view address);
bool placeholderHost(std::string_view host);  // under .invalid

std::string developerPage(std::string_view base);
std::string appPage(std::string_view base, std::string_view appIdentifier);

}  // namespace game
