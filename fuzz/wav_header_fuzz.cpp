// Reads arbitrary bytes as a WAV file's header: a length or -1, never a crash or a hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const float seconds = eng::wav_length_seconds(in);
    if (std::isnan(seconds)) std::abort();
    return 0;
}
