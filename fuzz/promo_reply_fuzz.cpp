// Fuzzes the reader of the promotion server's reply: any bytes give a verdict, never a crash,
// and a link that is taken is one the platform would open, with no blank at either end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log.h"
#include "engine/platform/platform.h"
#include "game/ads/promo_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (eng::set_log_echo(false), true);
    (void)quiet;
    std::string_view body(reinterpret_cast<const char*>(data), size);
    promo::Reply reply = promo::read_reply(body);
    if (reply.ok) {
        if (reply.link.empty() || reply.link.size() > promo::max_reply_bytes) std::abort();
        if (!eng::Platform::is_openable_link(reply.link)) std::abort();
    } else if (reply.why.empty()) {
        std::abort();
    }
    return 0;
}
