// The desktop backend's clock and its answers about the machine.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sdl/sdl_test_support.hpp"

namespace sky::sdl::test {
namespace {

// Checks a headless backend's clock and host: whether the clock claims real time, how closely
// sleepUntil() meets a deadline, and where preferences are stored. Each test builds its own
// backend and keeps just the part it asks about. With offscreen set to false this test still needs
// no display, as the driver comes from the environment.
TEST(SdlPlatform, OnlyAnOffscreenRunGoesFlatOut) {
    useHeadlessDrivers();
    SdlOptions options = headlessOptions();
    EXPECT_FALSE(makeSdlBackend(options).clock->realtime());
    options.offscreen = false;
    EXPECT_TRUE(makeSdlBackend(options).clock->realtime());
}

TEST(SdlPlatform, SleepUntilWakesOnTimeWithoutOverrunningMuch) {
    useHeadlessDrivers();
    const auto clock = makeSdlBackend(headlessOptions()).clock;
    const double start = clock->seconds();
    clock->sleepUntil(start + 0.03);
    const double woke = clock->seconds();
    EXPECT_GE(woke, start + 0.029);  // whole milliseconds only: up to one early
    // The upper bound is loose so that a busy machine waking the thread late does not fail the
    // test.
    EXPECT_LT(woke, start + 0.2);

    clock->sleepUntil(woke - 1);  // a deadline already past returns at once
    EXPECT_LT(clock->seconds() - woke, 0.01);
}

TEST(SdlPlatform, PreferencePathIsThePerApplicationFolder) {
    useHeadlessDrivers();
    ScratchDir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the pointer from getenv; afterwards old only
    // tells an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);

    const auto host = makeSdlBackend(headlessOptions()).host;
    const std::filesystem::path path = host->preferencePath("Toy Makers", "Sky Wrench");

    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // Both sides are resolved first, so a symlink in the temporary folder's path cannot make equal
    // folders look different.
    EXPECT_EQ(std::filesystem::weakly_canonical(path), std::filesystem::weakly_canonical(home.path() / "Toy Makers" / "Sky Wrench"));
    EXPECT_FALSE(host->platformName().empty());
}

}  // namespace
}  // namespace sky::sdl::test
