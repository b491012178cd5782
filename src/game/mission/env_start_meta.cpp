/*
 * Chooses one sky index at the start and derives the mission's look from it: the sky itself, the
 * ambient colour, in one mode the sun's tint, and the fog. start picks the index at random or from
 * the table by start_effects_type, then writes the results to the active world's render settings.
 * Fog comes last and in layers: the sky's colour first, then the mission's own colour and density
 * where the tables have them, else a density from the default range.
 */
#include "game/mission/env_start_meta.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render_components.h"
#include "engine/world.h"
#include "game/common/array_start_pos.h"
#include "game/common/find_tagged.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"

void env_start_meta::describe(eng::Describe<env_start_meta>& d) {
    d.field("skyboxes", &env_start_meta::skyboxes);
    d.field("ambient_color", &env_start_meta::ambient_color);
    d.field("public_seq_array", &env_start_meta::public_seq_array);
    d.field("seq_array", &env_start_meta::seq_array);
    d.field("public_fog_colors", &env_start_meta::public_fog_colors);
    d.field("public_fog_densities", &env_start_meta::public_fog_densities);
    d.field("random_after_no", &env_start_meta::random_after_no);
    d.field("start_effects_type", &env_start_meta::start_effects_type);
    d.field("fog_intial_value", &env_start_meta::fog_intial_value);
    d.field("fog_final_value", &env_start_meta::fog_final_value);
    d.field("fog_value", &env_start_meta::fog_value);
    d.field("dir_light", &env_start_meta::dir_light);
    d.method<&env_start_meta::fog_settings>("fog_settings");
}

void env_start_meta::start() {
    const int mission = run::level_no;
    // Drawn even when the table goes on to supply the sky: it is the fallback, and the draw is
    // made in each mode alike.
    int a = random_sky();
    switch (start_effects_type) {
        case start_effects::public_seq:
            // An entry of -1 keeps the random sky without a word here; under random_after the same
            // entry gives the same sky but logs a warning.
            a = sky_from_table(mission, a, true);
            apply_look(a);
            if (fog_value == fog_checker::use_fog) {
                // The sky's colour goes in first because place_fog may replace it with the
                // mission's own.
                fog_colour(a);
                if (!place_fog(mission)) fog_settings();
            }
            break;
        case start_effects::random_after:
            // With random_after_no at 10, mission 10 reads the table and mission 11 keeps the
            // random sky. Mission 11 also hands -1 to fog_tail, which makes place_fog decline, so
            // its fog is the sky's colour at a default density.
            if (mission <= random_after_no) a = sky_from_table(mission, a, false);
            apply_look(a);
            tint_sun(a);
            fog_tail(a, mission <= random_after_no ? mission : -1);
            break;
        case start_effects::random:
            apply_look(a);
            fog_tail(a, -1);
            break;
        case start_effects::seq:
            break;
    }
}

void env_start_meta::fog_settings() {
    if (fog_value != fog_checker::use_fog) return;
    eng::world().render_settings().fog_density = eng::random_range(fog_intial_value, fog_final_value);
}

// The result is an index into skyboxes. With no skies at all, has_sky refuses whatever comes back,
// and apply_look leaves the scene as it is.
int env_start_meta::random_sky() const { return eng::random_range(0, static_cast<int>(skyboxes.size())); }

bool env_start_meta::has_sky(int a) const { return a >= 0 && a < static_cast<int>(skyboxes.size()); }

// One colour per sky serves as ambient light, sun tint and fog colour. The pointer leads into
// ambient_color, so it must not be kept across a change to that vector.
const eng::Color* env_start_meta::ambient_for(int a) const {
    return a >= 0 && a < static_cast<int>(ambient_color.size()) ? &ambient_color[a] : nullptr;
}

// The table's sky for this mission; the fallback when the mission has no entry.
int env_start_meta::sky_from_table(int mission, int fallback, bool minus_one_is_random) const {
    if (mission < 0 || mission >= static_cast<int>(public_seq_array.size())) return fallback;
    int entry = public_seq_array[mission];
    if (entry == -1 && minus_one_is_random) return fallback;
    if (!has_sky(entry)) {
        eng::log_warning("env_start_meta: public_seq_array[" + std::to_string(mission) + "] = " +
                         std::to_string(entry) + " is not a sky of skyboxes; a random sky is used");
        return fallback;
    }
    return entry;
}

void env_start_meta::apply_look(int a) {
    if (!has_sky(a)) {
        eng::log_warning("env_start_meta: skyboxes is empty; the scene keeps its own sky");
        return;
    }
    eng::RenderSettings& look = eng::world().render_settings();
    // An empty sky id leaves the current sky in place, yet the ambient colour of that index is
    // still applied.
    if (!skyboxes[a].empty()) look.sky = skyboxes[a];
    if (const eng::Color* c = ambient_for(a)) look.ambient = *c;
    else
        eng::log_warning("env_start_meta: ambient_color has no entry " + std::to_string(a) +
                         "; the scene keeps its ambient and fog colours");
}

void env_start_meta::tint_sun(int a) {
    eng::Light* sun = dir_light.get();
    const eng::Color* c = ambient_for(a);
    if (sun && c) sun->color = *c;
}

void env_start_meta::fog_colour(int a) {
    if (const eng::Color* c = ambient_for(a)) eng::world().render_settings().fog_color = *c;
}

// The place's fog of a mission in the tables (mission -1: none); true when it chose the density, in place of
// the default range (one random draw either way, so the rest of the mission's chances stay as they were). A
// density range that is not one (negative, or least above most) is one log line and the default range.
bool env_start_meta::place_fog(int mission) {
    if (mission < 0) return false;
    eng::RenderSettings& look = eng::world().render_settings();
    // The two tables are checked separately. With 5 colours and 3 density ranges, mission 4 gets
    // its own colour here and false below, so the caller draws the default density.
    if (mission < static_cast<int>(public_fog_colors.size())) look.fog_color = public_fog_colors[mission];
    if (mission >= static_cast<int>(public_fog_densities.size())) return false;
    const eng::Vec2 range = public_fog_densities[mission];
    // Written as a negated test so that a NaN bound, which fails these comparisons, is refused
    // along with a range such as [0.004, 0.002].
    if (!(range.x >= 0.0f && range.x <= range.y)) {
        eng::log_warning("env_start_meta: public_fog_densities[" + std::to_string(mission) +
                         "] is not a range [least, most] of densities from 0; the default range is used");
        return false;
    }
    look.fog_density = eng::random_range(range.x, range.y);
    return true;
}

void env_start_meta::fog_tail(int a, int mission) {
    if (fog_value != fog_checker::use_fog) return;
    fog_colour(a);
    if (!place_fog(mission)) fog_settings();
    array_start_pos* descriptor = common::tagged_component<array_start_pos>(tags::env);
    // Comes last to override whichever density was set above; the random draw has still been made.
    if (descriptor && descriptor->should_not_fog) eng::world().render_settings().fog_density = fog_intial_value;
}

MM_COMPONENT(env_start_meta)
