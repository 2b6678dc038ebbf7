#include "engine/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sky {

namespace {

std::string kindProblem(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// Closes the descriptor whatever way the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> notRegularFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    return kindProblem(st.st_mode);
}

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead r;
    const auto fail = [&](FileRead::Status status, std::string problem) {
        r.status = status;
        r.problem = std::move(problem);
        r.bytes.clear();
        return r;
    };
    // Looked at before it is opened: opening a device may do something by itself. The open
    // descriptor is checked again, in case the path changed in between; O_NONBLOCK because
    // opening a FIFO for reading waits for a writer otherwise.
    if (struct stat before {}; ::stat(file.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
        return fail(FileRead::Status::notAFile, kindProblem(before.st_mode));
    const Descriptor d{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (d.fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return fail(FileRead::Status::missing, "no such file");
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(FileRead::Status::notAFile, kindProblem(st.st_mode));
        return fail(FileRead::Status::unreadable, std::string("cannot be read (") + std::strerror(err) + ")");
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return fail(FileRead::Status::unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(st.st_mode)) return fail(FileRead::Status::notAFile, kindProblem(st.st_mode));
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return fail(FileRead::Status::tooLarge, "is " + std::to_string(st.st_size) + " bytes, more than the " +
                                                    std::to_string(maxBytes) + " such a file may hold");
    // A file that grows while it is read is cut at one byte past the limit, and refused.
    r.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == r.bytes.size()) {
            if (have > maxBytes) break;
            r.bytes.resize(std::min(have * 2 + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(d.fd, r.bytes.data() + have, r.bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileRead::Status::unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes)
        return fail(FileRead::Status::tooLarge, "holds more than the " + std::to_string(maxBytes) + " bytes such a file may hold");
    r.bytes.resize(have);
    r.status = FileRead::Status::read;
    return r;
}

std::istringstream openText(const std::filesystem::path& file, const std::function<void(const std::string&)>& fail) {
    FileRead r = readRegularFile(file, kMaxTextFileBytes);
    if (!r.ok()) fail(file.string() + ": " + r.problem);
    // `fail` throws; reaching here means the text is read.
    return std::istringstream(std::move(r.bytes));
}

}  // namespace sky
