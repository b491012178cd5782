// The player's accessibility choices as one value, read from the store with every
// value checked (a bad one is said once and replaced by its default) and written back.
// Missions read them when they start; the settings page writes them.
#pragma once
#include "engine/math.h"
#include "engine/platform/store.h"

namespace accessibility {

struct Options {
    bool subtitles = false;     // the radio's callouts written on the HUD
    bool left_handed = false;   // the HUD's layout mirrored left to right
    bool colour_safe = false;   // crosshair and enemy-focus colours told apart without red and green
    float hud_scale = 1.0f;     // the HUD's elements scaled about their anchors
    bool fire_toggle = false;   // the fire button starts firing with one tap and stops with the next
};

inline constexpr float min_hud_scale = 0.75f, max_hud_scale = 1.25f;

// `sound_on`: the sound setting, whose absence of subtitles' key turns subtitles on when it is off.
Options read(const eng::Store& s, bool sound_on);
void write(eng::Store& s, const Options& o);

// The options of the mission running now (read when its HUD starts; the defaults before).
const Options& current();
void set_current(const Options& o);

// The crosshair's colour over an enemy and over anything else.
eng::Color crosshair_colour(bool on_enemy, bool colour_safe);

// True when a screen x is on the half that turns the view (the left one; the right one for the left hand).
bool on_look_half(float x, float screen_width, bool left_handed);

}  // namespace accessibility
