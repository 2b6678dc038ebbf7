/*
 * Writes the trace line by line and keeps only the first error, after which line() writes nothing
 * more. finish() adds the failures that surface on flushing or closing.
 */
#include "trace_out.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace app {

TraceOut::TraceOut(const std::string& target) : target_(target == "-" ? "standard output" : target) {
    if (target == "-") {
        // A line at a time, so that a program reading the trace as it comes sees each frame.
        std::setvbuf(stdout, nullptr, _IOLBF, 1 << 16);
        file_ = stdout;
        return;
    }
    file_ = std::fopen(target.c_str(), "w");
    if (!file_) throw std::runtime_error("cannot write the trace to " + target + ": " + std::strerror(errno));
    owned_ = true;
}

TraceOut::~TraceOut() {
    if (owned_ && file_) std::fclose(file_);
}

void TraceOut::fail() {
    // Callers clear errno first, so a failure that sets none is reported as EIO instead of a stale
    // reason.
    if (error_.empty()) error_ = "cannot write the trace to " + target_ + ": " + std::strerror(errno ? errno : EIO);
}

void TraceOut::line(std::string_view text) {
    if (failed() || !file_) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fputc('\n', file_) == EOF) fail();
}

bool TraceOut::finish() {
    if (!file_) return !failed();
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_)) fail();
    if (owned_) {
        if (std::fclose(file_) != 0) fail();
        // Cleared so that the destructor does not close the file a second time.
        file_ = nullptr;
    }
    return !failed();
}

}  // namespace app
