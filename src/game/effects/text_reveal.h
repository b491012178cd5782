// Shared by the typewriter labels: steps through a label's text one character
// at a time. Characters are whole UTF-8 sequences, so translated texts never
// show half a letter.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ref.h"

namespace effects {

// The byte offset just past the character that starts at `at` (a broken
// sequence counts as one byte). `at` at or past the end gives the end.
std::size_t next_character_end(std::string_view text, std::size_t at);

// Appends the character of `whole` at byte offset `index` to `shown` and moves `index` past it.
void reveal_next(const std::string& whole, int& index, std::string& shown);

// Sends the key click to the voice callout player, if there is one.
void key_click(const eng::ObjectRef& sound_player);

}  // namespace effects
