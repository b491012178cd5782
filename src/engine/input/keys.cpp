/*
 * Translates between Key values and their names through one table indexed by the enum's value.
 * Looking up a name scans the table without regard to case, while looking up a key indexes it
 * directly.
 */
#include "engine/input/keys.h"

#include <array>
#include <cctype>

namespace eng {
namespace {

// The order must match enum Key entry for entry: "Space" stands at 37, after the empty name, 26
// letters and 10 digits, just as Key::space does.
constexpr std::array<std::string_view, key_count> names = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "Left", "Right", "Up", "Down",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back", "Pad Start", "Pad Left Stick", "Pad Right Stick",
    "Pad Left Shoulder", "Pad Right Shoulder", "Pad Up", "Pad Down", "Pad Left", "Pad Right",
    "Pad Left Trigger", "Pad Right Trigger",
};

bool same_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

Key key_from_name(std::string_view name) {
    if (name.empty()) return Key::none;
    if (same_without_case(name, "enter")) return Key::enter;
    if (same_without_case(name, "esc")) return Key::escape;
    // Starts at 1 because entry 0 is the empty name of Key::none.
    for (int i = 1; i < key_count; ++i)
        if (same_without_case(name, names[i])) return static_cast<Key>(i);
    return Key::none;
}

std::string_view key_name(Key key) {
    // Key::count and values beyond it have no entry and give an empty name.
    int i = static_cast<int>(key);
    return i >= 0 && i < key_count ? names[i] : std::string_view();
}

}  // namespace eng
