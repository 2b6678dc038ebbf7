#pragma once
// Text that comes from files and goes into messages and the trace: kept short, and kept UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace sky {

// The text itself when it has at most `max` bytes; otherwise its start, cut on a character
// boundary, with "..." and the full length. A message quotes what it must name, not a whole
// 8 MB line.
std::string shortText(std::string_view text, std::size_t max = 80);

// Appends `text` with every byte sequence that is not UTF-8 replaced by U+FFFD, so that what
// is written stays readable by any JSON reader.
void appendUtf8(std::string& out, std::string_view text);

}  // namespace sky
