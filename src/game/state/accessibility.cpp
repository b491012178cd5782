/*
 * Translates between the stored keys and an Options value, and keeps one such value for the
 * running mission. read and write leave that shared copy alone: a result of read reaches it
 * through set_current, and current hands out a reference that shows later changes.
 */
#include "game/state/accessibility.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/statics.h"
#include "game/state/stored_keys.h"

namespace accessibility {
namespace {

Options g_current;

// A missing key gives the fallback silently; a stored 2 gives it with a warning rather than
// counting as true.
bool read_flag(const eng::Store& s, const keys::IntKey& k, bool fallback) {
    if (!keys::has(s, k)) return fallback;
    const int v = keys::get(s, k);
    if (v == 0 || v == 1) return v == 1;
    eng::log_warning(std::string("accessibility: ") + std::string(k.name) + " = " + std::to_string(v) +
                     " is neither 0 nor 1; taking " + (fallback ? "1" : "0"));
    return fallback;
}

float read_scale(const eng::Store& s) {
    if (!keys::has(s, keys::hud_scale)) return keys::hud_scale.initial;
    const float v = keys::get(s, keys::hud_scale);
    // Tested before the range, because NaN is neither below the minimum nor above the maximum and
    // would pass through the clamp.
    if (!std::isfinite(v)) {
        eng::log_warning("accessibility: hud_scale is not a number; taking 1");
        return 1.0f;
    }
    if (v < min_hud_scale || v > max_hud_scale)
        eng::log_warning("accessibility: hud_scale " + std::to_string(v) + " is outside 0.75..1.25; kept inside");
    return v < min_hud_scale ? min_hud_scale : v > max_hud_scale ? max_hud_scale : v;
}

}  // namespace

Options read(const eng::Store& s, bool sound_on) {
    Options o;
    // A stored 0 keeps subtitles off even without sound. Once write has stored the flag, the sound
    // setting no longer decides.
    o.subtitles = read_flag(s, keys::subtitles, !sound_on);
    o.left_handed = read_flag(s, keys::left_handed_hud, false);
    o.colour_safe = read_flag(s, keys::colour_blind_safe, false);
    o.hud_scale = read_scale(s);
    o.fire_toggle = read_flag(s, keys::fire_toggle, false);
    return o;
}

void write(eng::Store& s, const Options& o) {
    keys::set(s, keys::subtitles, o.subtitles ? 1 : 0);
    keys::set(s, keys::left_handed_hud, o.left_handed ? 1 : 0);
    keys::set(s, keys::colour_blind_safe, o.colour_safe ? 1 : 0);
    keys::set(s, keys::hud_scale, o.hud_scale);
    keys::set(s, keys::fire_toggle, o.fire_toggle ? 1 : 0);
}

// Normal: red over an enemy, green elsewhere. Safe: vermilion-orange against sky blue, which
// differ in brightness and in blue, so every common colour blindness tells them apart.
eng::Color crosshair_colour(bool on_enemy, bool colour_safe) {
    if (colour_safe) return on_enemy ? eng::Color{1.0f, 0.55f, 0.0f, 1.0f} : eng::Color{0.35f, 0.75f, 1.0f, 1.0f};
    return on_enemy ? eng::Color{1.0f, 0.0f, 0.0f, 1.0f} : eng::Color{0.0f, 1.0f, 0.0f, 1.0f};
}

bool on_look_half(float x, float screen_width, bool left_handed) {
    // The middle belongs to the right half: at width 1000, x 500 turns the view only for the
    // left-handed layout.
    return left_handed ? x >= screen_width / 2.0f : x < screen_width / 2.0f;
}

const Options& current() { return g_current; }
void set_current(const Options& o) { g_current = o; }

static void reset_current() { g_current = Options{}; }
MM_STATICS(reset_current)

}  // namespace accessibility
