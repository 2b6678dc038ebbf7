/*
 * Forwards button lookups and enabled checks to the engine's pointer port.
 */
#include "touch.hpp"

namespace app {

sky::Object Touch::buttonFor(std::string_view method) { return port_.buttonFor(method); }

bool Touch::enabled(const sky::Object& button) { return port_.buttonEnabled(button); }

}  // namespace app
