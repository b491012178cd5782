// Fuzzes the reader of the geolocation service's reply: any bytes give a
// verdict (a name, unchanged, or failed), never a crash, and a name that is
// accepted is always short and printable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log.h"
#include "game/state/geo_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (eng::set_log_echo(false), true);
    (void)quiet;
    std::string_view body(reinterpret_cast<const char*>(data), size);
    country::Reply reply = country::read_reply(body);
    if (reply.kind == country::Reply::Kind::name) {
        if (reply.name.empty() || reply.name.size() > 256) std::abort();
        for (unsigned char c : reply.name)
            if (c < 0x20 || c == 0x7f) std::abort();
    }
    return 0;
}
