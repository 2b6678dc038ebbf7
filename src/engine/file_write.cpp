#include "engine/file_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace sky {

namespace {

std::string problem(const char* what, const std::filesystem::path& file, int err) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(err);
}

// Writes all of `bytes`, going on after short writes; false with errno set on failure.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A file-size limit kills the process with SIGXFSZ unless the signal is ignored; the game
// would rather see the failed write and keep the player's old file.
void ignoreFileSizeSignal() {
    static const bool once = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)once;
}

}  // namespace

bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    ignoreFileSizeSignal();
    std::filesystem::path partial = file;
    partial += ".partial";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = problem("cannot create", partial, errno);
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (!ok) error = problem("cannot write", partial, errno);
    if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        ok = false;
        error = problem("cannot flush", partial, errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = problem("cannot close", partial, errno);
    }
    if (ok && ::rename(partial.c_str(), file.c_str()) != 0) {
        ok = false;
        error = problem("cannot replace", file, errno);
    }
    if (!ok) ::unlink(partial.c_str());
    return ok;
}

bool appendWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    ignoreFileSizeSignal();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = problem("cannot open", file, errno);
        return false;
    }
    const off_t before = ::lseek(fd, 0, SEEK_END);
    bool ok = writeAll(fd, bytes);
    if (!ok) {
        error = problem("cannot write", file, errno);
        // What went in of the record comes out again, so that every line stays whole.
        if (before < 0 || ::ftruncate(fd, before) != 0) error += " (and the cut line could not be taken out)";
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = problem("cannot close", file, errno);
    }
    return ok;
}

}  // namespace sky
