#pragma once
// The store's pages, built from the store's web address (a setting) so that nothing the
// platform reports can move the link to another host or path.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Every byte outside the unreserved set of URLs as %XX.
std::string percentEncoded(std::string_view text);

// The address must be http or https with a host; a trailing slash is dropped. Otherwise
// nothing, and the caller opens nothing.
std::optional<std::string> storeBase(std::optional<std::string> setting);

std::string developerPage(std::string_view base);
std::string appPage(std::string_view base, std::string_view appIdentifier);

}  // namespace game
