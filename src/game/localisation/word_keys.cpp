/*
 * Turns the rows of MM_WORD_KEYS into one constant array, kept private here and handed out as a
 * read-only span, and finds a key's index by its name.
 */
#include "game/localisation/word_keys.h"

#include <array>

namespace words {
namespace {

#define MM_WORD_KEY_ROW(name, english) Key{#name, english},
// The array takes its size from the rows, and each name is the row's identifier turned into a
// string.
constexpr std::array all_keys{MM_WORD_KEYS(MM_WORD_KEY_ROW)};
#undef MM_WORD_KEY_ROW
// Stops the build when a row is added or removed without changing key_count, which the tables use
// as their length.
static_assert(all_keys.size() == key_count);

}  // namespace

std::span<const Key> keys() { return all_keys; }

// A linear search that compares exactly, case included: "zoom" gives 14, "Zoom" gives -1. If two
// rows had the same name, the first would win.
int index_of(std::string_view name) {
    for (std::size_t i = 0; i < all_keys.size(); ++i)
        if (all_keys[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace words
