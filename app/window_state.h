// The desktop window's size and full-screen state, kept in the store between runs:
// read before the window opens (what the command line asks for wins), written each
// time the player resizes the window or turns full screen on or off.
#pragma once

namespace eng {
class Store;
}

struct WindowState {
    int width = 1280, height = 800;  // the window's size when it is not full screen
    bool fullscreen = false;
};

// Sides the window may be stored with; a stored size outside them is ignored with a warning.
inline constexpr int min_stored_window_side = 320, max_stored_window_side = 16384;

// What the store holds, `fallback` where it holds nothing usable.
WindowState stored_window_state(const eng::Store& store, const WindowState& fallback);
void store_window_state(eng::Store& store, const WindowState& state);
