// Small text helpers shared by the loaders and services: whole-file reads and
// log-safe copies of outside text.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Reads a whole file; false when it cannot be opened.
bool read_text_file(const std::filesystem::path& file, std::string& out);

// One line of log text: control characters become spaces, text beyond max_bytes is cut with "...".
std::string loggable(std::string_view text, std::size_t max_bytes = 200);

}  // namespace eng
