#pragma once
// Each case runs in a child process of its own, so that a crash, a hang or a sanitizer's
// abort is counted and the round goes on. The child reports through its exit code.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace fuzz {

// Exit codes of a case.
enum Code : int {
    kLoaded = 10,        // the input was accepted and ran its frames
    kRefused = 11,       // the input was refused with a message that names it
    kUnnamed = 20,       // refused with a message that does not name the file (or line)
    kBadTrace = 21,      // a trace line is not valid JSON
    kEscaped = 22,       // an exception escaped a frame
    kLongMessage = 23,   // a message echoes the input at length
    kUncleanUrl = 24,    // a URL with spaces or control characters reached the platform
    kLostChoices = 25,   // a player's file was lost or left bad, or something not a file replaced
    kHang = 30,          // the watchdog's time ran out
    kMemory = 31,        // the watchdog saw memory grow past the limit
};

struct Limits {
    double seconds = 10;          // per case
    std::size_t memoryMb = 2048;  // resident
};

struct Outcome {
    enum class Kind { passed, failed, crash, hang, sanitizer } kind = Kind::passed;
    std::string detail;  // why, for a case that did not pass
};

// Runs `body` in a child; its result is the exit code. `errFile` receives the child's stderr.
Outcome runIsolated(const std::function<int()>& body, const Limits& limits, const std::filesystem::path& errFile);

}  // namespace fuzz
