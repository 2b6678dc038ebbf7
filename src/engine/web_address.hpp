#pragma once
// The one check every web address passes before the platform opens it: whatever built it
// (settings, a store page), only a plain http or https address with a host leaves the game.
#include <string>
#include <string_view>

namespace sky {

// http:// or https:// (any case), a host, and nothing but printable ASCII: no spaces, no
// control characters, no bytes beyond ASCII (those must arrive percent-encoded).
bool cleanWebAddress(std::string_view url);

// The address as a log line may show it: control characters and other bytes as '?', cut short.
std::string printableAddress(std::string_view url);

}  // namespace sky
