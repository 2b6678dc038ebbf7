#pragma once
// Reading a file the game is handed (a scene, a manifest, settings, a script, the player's
// switches) without trusting what sits at its path: only a regular file is read. A FIFO would
// hold the start for ever, a device would pour out bytes without end, a folder has no text; all
// are refused by what they are, and the message says which, never what the file holds.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace sky {

// What is wrong with what is at `file` (links followed) when it is there and is not a regular
// file: "is a FIFO, not a file", "is a folder, not a file"; nothing when it is a regular file
// or there is nothing there.
std::optional<std::string> notRegularFile(const std::filesystem::path& file);

struct FileRead {
    enum class Status { read, missing, notAFile, unreadable, tooLarge } status = Status::missing;
    std::string bytes;    // the whole file, when read
    std::string problem;  // "no such file", "is a FIFO, not a file", "cannot be read (Permission denied)"
    bool ok() const { return status == Status::read; }
};

// Reads the whole of `file` if it is a regular file of at most `maxBytes`. The file is opened
// without blocking and checked on the open descriptor, so that a FIFO put there is not waited on.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// Files the game reads as text are far below this; anything larger is not one of them.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} << 20;

// The file's text, for parsing; `fail` receives "FILE: problem" and must throw.
std::istringstream openText(const std::filesystem::path& file, const std::function<void(const std::string&)>& fail);

}  // namespace sky
