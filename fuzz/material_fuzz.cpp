// Reads arbitrary bytes as a material file: grey with a warning or a material, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"
#include "render/renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::set_log_echo(false);
    const render::Material m = render::read_material(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)m;
    return 0;
}
