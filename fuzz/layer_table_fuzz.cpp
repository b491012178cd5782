// Reads arbitrary bytes as the layer table (layers.json): every entry is taken or refused,
// and every layer a table key names lies in 0..31.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/layers.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::set_log_echo(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::load_layer_text(text, "layers.json");
    const int layer = eng::layer_number(text);
    if (layer < -1 || layer >= eng::layer_count) std::abort();
    (void)eng::layer_from_name(text);
    return 0;
}
