#include "engine/file_write.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include "engine/text_file.hpp"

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
// Set at every write, not once: whatever else in the process set it back, a save never dies.
void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

constexpr std::string_view kPartial = ".partial-";

// A new file beside `file` that no other writer has: two games saving at once, or a run and
// the leftover of a killed one, never share it.
int createPartial(const std::filesystem::path& file, std::filesystem::path& partial) {
    static std::minstd_rand names(static_cast<unsigned>(::getpid()) ^ std::random_device{}());
    for (int attempt = 0;; ++attempt) {
        partial = file;
        partial += std::string(kPartial) + std::to_string(::getpid()) + "-" + std::to_string(names());
        const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST || attempt == 8) return fd;
    }
}

}  // namespace

bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    ignoreFileSizeSignal();
    // A rename would put a regular file in the place of a FIFO or a device (as root, of
    // /dev/null itself): what is there and is not a file is left alone.
    if (const auto notAFile = notRegularFile(file)) {
        error = "not replaced: " + file.string() + " " + *notAFile;
        return false;
    }
    std::filesystem::path partial;
    const int fd = createPartial(file, partial);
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
    if (ok) {
        // The rename itself is made durable too; the old file or the new one is there either way.
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    if (!ok) ::unlink(partial.c_str());
    return ok;
}

void removeLeftovers(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(kPartial);
    const std::string older = file.filename().string() + ".new";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != older && name.rfind(prefix, 0) != 0) continue;
        std::error_code kind;
        if (it->symlink_status(kind).type() == std::filesystem::file_type::regular) std::filesystem::remove(it->path(), kind);
    }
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
