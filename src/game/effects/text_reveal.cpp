/*
 * Finds character ends in UTF-8 text from the length the lead byte announces, then copies one
 * character and advances the byte index.
 */
#include "game/effects/text_reveal.h"

#include "engine/object.h"
#include "game/common/messages.h"

namespace effects {

namespace {
bool is_continuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

std::size_t sequence_length(unsigned char lead) {
    if (lead >= 0xF0u && lead <= 0xF4u) return 4;
    if (lead >= 0xE0u) return lead <= 0xEFu ? 3 : 1;
    if (lead >= 0xC2u) return 2;
    return 1;  // ASCII, a stray continuation byte or an invalid lead
}
}  // namespace

std::size_t next_character_end(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    const std::size_t want = sequence_length(static_cast<unsigned char>(text[at]));
    // Continuation bytes are taken only while present: C3 A9 ends at at + 2, but C3 followed by
    // "a" ends at at + 1, leaving the "a" as its own character.
    std::size_t end = at + 1;
    while (end < text.size() && end < at + want && is_continuation(static_cast<unsigned char>(text[end]))) ++end;
    return end;
}

void reveal_next(const std::string& whole, int& index, std::string& shown) {
    // A negative index starts from the first byte.
    const std::size_t at = index < 0 ? 0 : static_cast<std::size_t>(index);
    const std::size_t end = next_character_end(whole, at);
    shown.append(whole, at, end - at);
    index = static_cast<int>(end);
}

void key_click(const eng::ObjectRef& sound_player) {
    if (eng::GameObject* player = sound_player.get()) player->send_message(msg::keyboard_sound_play);
}

}  // namespace effects
