// Reads arbitrary bytes as the fonts list (fonts.json): refused or a list of existing paths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "render/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> paths;
    if (render::read_font_list(std::string_view(reinterpret_cast<const char*>(data), size), paths))
        for (const std::string& p : paths)
            if (p.empty()) std::abort();  // only paths that exist are taken
    return 0;
}
