// PNG files: screenshots out, textures in (libpng).
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

// rgba holds width*height*4 bytes, top row first.
bool write_png(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height);
bool read_png(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width, int& height);

}  // namespace render
