#pragma once
// Writing files the player must not lose: every write, flush and close is checked, and a file
// is replaced only by a complete one, and only if it is a file: a FIFO, a device or a folder
// at the path is left as it is and the write is refused.
#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

// Writes `bytes` to a new file of a name of its own beside `file` (FILE.partial-...), makes it
// durable, and renames it over `file`. On any failure the old file stays as it was, the
// partial one is removed, and `error` says what failed and where. A disk that fills up or a
// file-size limit (SIGXFSZ ignored) shows as a failed write.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Removes what a run killed in the middle of replaceFile left beside `file` (and FILE.new, the
// name earlier builds used); only regular files are removed.
void removeLeftovers(const std::filesystem::path& file);

// Appends one whole record (a line) to `file`, or nothing: a write that stops short is cut
// back to where the file ended before.
bool appendWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace sky
