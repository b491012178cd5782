// Reads arbitrary bytes as a PNG file: refused, or pixels that fill width x height.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "render/png.h"

namespace fs = std::filesystem;

namespace {
// On a memory file system when there is one, so each input costs no disk write.
struct FuzzFile {
    fs::path path = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                    ("mm_png_fuzz_" + std::to_string(getpid()) + ".png");
    ~FuzzFile() {
        std::error_code ec;
        fs::remove(path, ec);
    }
};
const fs::path& fuzz_file() {
    static const FuzzFile file;
    return file.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::set_log_echo(false);
    std::ofstream(fuzz_file(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (render::read_png(fuzz_file(), rgba, width, height) &&
        rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        std::abort();
    return 0;
}
