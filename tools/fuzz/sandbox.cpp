/*
 * Runs one case body in a forked child and turns the way that child ended into an Outcome. The
 * child sends its stderr to a file, starts a watchdog thread, runs the body and leaves with its
 * return value as the exit code. The parent waits for it, then reads the file before the exit
 * status, because a sanitizer's report outranks whatever code came with it. The stderr file is
 * thus the one channel for text, and the exit code the one for the verdict.
 */
#include "sandbox.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace fuzz {

namespace {

// The second field of statm counts resident pages, so with 4096-byte pages 524288 of them give
// 2048 MB. If the file cannot be read the result is 0, which no limit treats as too much.
std::size_t residentMb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Writes straight to descriptor 2 in one call, so it does not wait for a stdio lock the stuck main
// thread may hold.
void say(const std::string& text) {
    const std::string line = text + "\n";
    [[maybe_unused]] auto n = ::write(2, line.data(), line.size());
}

// Watches the case from a thread of the child: the main thread may be stuck inside a frame.
void watch(Limits limits) {
    // The limits are captured by value because the detached thread outlives this call.
    std::thread([limits] {
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (elapsed > limits.seconds) {
                say("watchdog: no end after " + std::to_string(limits.seconds) + " s");
                // _exit ends the whole process from this thread, without waiting for the main one
                // or running destructors.
                _exit(kHang);
            }
            if (const std::size_t mb = residentMb(); mb > limits.memoryMb) {
                say("watchdog: " + std::to_string(mb) + " MB resident");
                _exit(kMemory);
            }
        }
    }).detach();
}

std::string firstLines(const std::filesystem::path& file, std::size_t maxChars) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With a maximum of 600, a 700-byte file yields 603 characters, dots included.
    if (text.size() > maxChars) text = text.substr(0, maxChars) + "...";
    for (char& c : text)
        if (c == '\n') c = '|';
    return text;
}

// Searches the whole file, since a report may begin beyond the part that firstLines keeps.
bool sanitizerSpoke(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (line.find("Sanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos) return true;
    return false;
}

}  // namespace

Outcome runIsolated(const std::function<int()>& body, const Limits& limits, const std::filesystem::path& errFile) {
    // Output still buffered here would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return {Outcome::Kind::crash, "fork failed"};
    if (child == 0) {
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 2);
            ::close(fd);
        }
        // Has to start after the fork, as a child inherits only the thread that called it.
        watch(limits);
        // Should the watchdog itself be starved, the alarm ends the child a little later.
        alarm(static_cast<unsigned>(limits.seconds) + 5);
        // Stays in force when the body throws, so an escaped exception ends as code 22 and is
        // counted as failed.
        int code = kEscaped;
        try {
            code = body();
        } catch (const std::exception& e) {
            say(std::string("escaped: ") + e.what());
        }
        _exit(code);
    }
    int status = 0;
    // A signal can interrupt the wait; without the retry, status would still be 0 and the child
    // would be left unreaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string err = firstLines(errFile, 600);
    // Checked before the status because a sanitizer may print its report and let the body go on to
    // return kLoaded.
    if (sanitizerSpoke(errFile)) return {Outcome::Kind::sanitizer, err};
    if (WIFSIGNALED(status)) {
        if (WTERMSIG(status) == SIGALRM) return {Outcome::Kind::hang, "alarm " + err};
        return {Outcome::Kind::crash, "signal " + std::to_string(WTERMSIG(status)) + " " + err};
    }
    const int code = WEXITSTATUS(status);
    if (code == kLoaded || code == kRefused) return {Outcome::Kind::passed, ""};
    if (code == kHang || code == kMemory) return {Outcome::Kind::hang, err};
    if (code >= kUnnamed && code < kHang) return {Outcome::Kind::failed, "code " + std::to_string(code) + " " + err};
    // Codes outside the enum land here, 0 included, so a body that calls exit(0) is not taken for
    // a pass.
    return {Outcome::Kind::crash, "exit " + std::to_string(code) + " " + err};
}

}  // namespace fuzz
