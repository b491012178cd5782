// Fuzzes the reader of the language table files: any bytes give a full table
// (every key present, the English text wherever the entry was unusable) and
// never a crash; every text kept is short and free of control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log.h"
#include "game/localisation/language_table.h"
#include "game/localisation/word_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (eng::set_log_echo(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto texts = words::read_table(text, "fuzz");
    if (texts.size() != static_cast<std::size_t>(words::key_count)) std::abort();
    for (int i = 0; i < words::key_count; ++i) {
        if (texts[i].empty() && !words::is_unused(i)) std::abort();
        if (texts[i].size() > 512) std::abort();
        for (unsigned char c : texts[i])
            if ((c < 0x20 && c != '\n') || c == 0x7f) std::abort();
    }
    return 0;
}
