/*
 * Keeps the window's size and full-screen flag as three integer entries in the store. Reading
 * starts from the caller's fallback and replaces the size and the flag independently, so a bad
 * size does not cost a good flag.
 */
#include "window_state.h"

#include <string>

#include "engine/log.h"
#include "engine/platform/store.h"
#include "game/state/stored_keys.h"

WindowState stored_window_state(const eng::Store& store, const WindowState& fallback) {
    WindowState s = fallback;
    if (keys::has(store, keys::window_width) && keys::has(store, keys::window_height)) {
        const int w = keys::get(store, keys::window_width), h = keys::get(store, keys::window_height);
        auto fits = [](int side) { return side >= min_stored_window_side && side <= max_stored_window_side; };
        // Both sides must fit or neither is taken: a stored 200x900 fails on 200 < 320, and the
        // fallback keeps both its sides.
        if (fits(w) && fits(h)) {
            s.width = w;
            s.height = h;
        } else {
            eng::log_warning("stored window size " + std::to_string(w) + "x" + std::to_string(h) +
                             " ignored; the window opens at " + std::to_string(s.width) + "x" +
                             std::to_string(s.height));
        }
    }
    // Only 1 means full screen; another stored number turns it off even if the fallback had it on.
    if (keys::has(store, keys::window_fullscreen)) s.fullscreen = keys::get(store, keys::window_fullscreen) == 1;
    return s;
}

void store_window_state(eng::Store& store, const WindowState& state) {
    keys::set(store, keys::window_width, state.width);
    keys::set(store, keys::window_height, state.height);
    keys::set(store, keys::window_fullscreen, state.fullscreen ? 1 : 0);
}
