#pragma once
// A backend for tests that differs from the headless one in a part or two (a clock the test
// sets, a screen that keeps the draw list, a sound output that records): the parts the test's
// backend leaves empty are the headless backend's.
#include "backends/headless/headless_backend.hpp"
#include "engine/backend.hpp"

namespace test {

inline sky::Backend headlessWith(sky::Backend parts, sky::HeadlessOptions options = {}) {
    sky::Backend headless = sky::makeHeadlessBackend(std::move(options));
    if (!parts.clock) parts.clock = std::move(headless.clock);
    if (!parts.input) parts.input = std::move(headless.input);
    if (!parts.screen) parts.screen = std::move(headless.screen);
    if (!parts.sound) parts.sound = std::move(headless.sound);
    if (!parts.host) parts.host = std::move(headless.host);
    return parts;
}

}  // namespace test
