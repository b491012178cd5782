/*
 * Saves RGBA pixels through libpng's row-by-row writer and loads them through its simplified
 * png_image reader. Both directions report failure by returning false. When writing, the outer
 * function owns the open file, so it is closed even after libpng has jumped out of an error.
 */
#include "render/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace render {
namespace {
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// libpng reports errors by longjmp: the function that can be jumped through holds nothing that
// needs a destructor (nor may it, where exceptions are wasm's own).
bool write_png_rows(FILE* f, const std::uint8_t* rgba, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns 0 at first; a later libpng error comes back here with another value, so this must
    // precede the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool write_png(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height) {
    // A longer buffer is accepted and its tail ignored; 2x2 pixels need 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    std::unique_ptr<FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
    return f && write_png_rows(f.get(), rgba.data(), width, height);
}

bool read_png(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // Chosen before the size is computed, so libpng converts other PNG layouts to four bytes a
    // pixel.
    image.format = PNG_FORMAT_RGBA;
    // Checked before the resize, which caps the buffer at 8192 * 8192 * 4 bytes, or 256 MiB.
    if (image.width > 8192 || image.height > 8192) {
        png_image_free(&image);
        return false;
    }
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // Set only on success, though rgba may already have been resized when a read fails.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace render
