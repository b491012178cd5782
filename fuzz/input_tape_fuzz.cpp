// Reads arbitrary bytes as a replay (the input tape): it is taken or refused, and a taken
// tape keeps its events in frame order within its run and writes back to a tape it reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/input_tape.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::set_log_echo(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::InputTape tape;
    std::string why;
    if (!eng::tape_from_text(text, tape, why)) return 0;
    long long last = 0;
    for (const eng::InputTape::Entry& e : tape.events) {
        if (e.frame < last || e.frame >= tape.frames || !eng::Input::valid_kind(e.event.kind)) std::abort();
        last = e.frame;
    }
    eng::InputTape again;
    if (!eng::tape_from_text(eng::tape_to_text(tape), again, why) || again.events.size() != tape.events.size())
        std::abort();
    return 0;
}
