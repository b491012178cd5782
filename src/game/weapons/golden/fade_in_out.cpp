/*
 * Tints a renderer over several updates: fade_out takes the renderer's colour with alpha 0, and
 * update raises the alpha and writes it back until the end value is reached.
 */
#include "game/weapons/golden/fade_in_out.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/render_components.h"
#include "engine/world.h"
#include "game/common/messages.h"

void fade_in_out::describe(eng::Describe<fade_in_out>& d) {
    d.field("render_to_fade", &fade_in_out::render_to_fade);
    d.field("duration", &fade_in_out::duration);
    d.method<&fade_in_out::fade_out>(msg::fade_out);
    d.method<&fade_in_out::fade_in>(msg::fade_in);
}

void fade_in_out::awake() {
    if (!render_to_fade) render_to_fade = eng::Ref<eng::MeshRenderer>(game_object().get_component<eng::MeshRenderer>());
}

void fade_in_out::fade_out() {
    is_fade_out = true;
    if (const eng::MeshRenderer* trail = render_to_fade.get()) start_color = trail->color;
    end_color = start_color;
    // Set only in the copy: the renderer itself turns clear at the next update.
    end_color.a = 0.0f;
}

void fade_in_out::update() {
    if (!is_fade_out) return;
    eng::MeshRenderer* trail = render_to_fade.get();
    if (!trail) {
        if (!warned_) eng::log_warning("fade_in_out on " + game_object().name() + ": no renderer to tint; no fade");
        warned_ = true;
        is_fade_out = false;
        return;
    }
    // Aims at 1 but is stopped at alpha_end: 0.5 at 0.7 per second takes about 0.71 s, and the
    // last step may pass 0.5 slightly.
    end_color.a = eng::move_towards(end_color.a, 1.0f, alpha_rate * eng::delta_time());
    trail->color = end_color;
    if (end_color.a >= alpha_end) is_fade_out = false;
}

MM_COMPONENT(fade_in_out)
