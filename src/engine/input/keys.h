// Keyboard keys (and a game controller's buttons) the game can ask about, and their
// names. Names follow SDL's key names, compared without case ("A", "Space", "Return",
// "Left Shift"), so the window maps an SDL key with key_from_name(SDL_GetKeyName(...)).
#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

enum class Key : std::uint8_t {
    none,
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    num0, num1, num2, num3, num4, num5, num6, num7, num8, num9,
    space, enter, escape, backspace, tab,
    left, right, up, down,
    left_shift, right_shift, left_ctrl, right_ctrl, left_alt, right_alt,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    // A game controller's buttons, its triggers taken as buttons once pulled halfway.
    pad_a, pad_b, pad_x, pad_y, pad_back, pad_start, pad_left_stick, pad_right_stick,
    pad_left_shoulder, pad_right_shoulder, pad_up, pad_down, pad_left, pad_right,
    pad_left_trigger, pad_right_trigger,
    count
};

inline constexpr int key_count = static_cast<int>(Key::count);

// Key::none for a name we do not know. Also takes "enter" for Return and "esc".
Key key_from_name(std::string_view name);
// The SDL-style name ("A", "Space", "Left Shift"); "" for Key::none.
std::string_view key_name(Key key);

}  // namespace eng
