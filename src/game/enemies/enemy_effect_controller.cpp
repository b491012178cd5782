/*
 * Runs a slow-motion focus on one enemy and hands the scene to that enemy once a fade has
 * finished. start_the_effect activates the fade object, turns the player and slows time; a routine
 * then polls the fade's step each frame. The step is the only link between the two classes:
 * curve_fade_image raises it to 1 and the controller waits for that value.
 */
#include "game/enemies/enemy_effect_controller.h"

#include "engine/anim/clip_player.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

// ---------------------------------------------------------------- the fade image

void curve_fade_image::describe(eng::Describe<curve_fade_image>& d) {
    d.field("curve", &curve_fade_image::curve);
    d.field("speed", &curve_fade_image::speed);
    d.field("image", &curve_fade_image::image);
}

void curve_fade_image::awake() {
    if (!image) image = eng::Ref<eng::Image>(game_object().get_component<eng::Image>());
}

void curve_fade_image::update() {
    if (incrementStep < 1.0f) incrementStep = eng::move_towards(incrementStep, 1.0f, speed * eng::delta_time());
    eng::Image* shown = image.get();
    if (!shown) {
        // Warns once per component. The step above has already advanced, so a controller waiting
        // on it still finishes without an image.
        if (!warned_) eng::log_warning("curve_fade_image on " + game_object().name() + ": no Image; the step runs unseen");
        warned_ = true;
        return;
    }
    // A curve may run outside 0 to 1; a value of 1.2 is shown as 1.
    shown->color.a = eng::clamp01(evaluate_curve(curve, incrementStep));
}

// ---------------------------------------------------------------- the focus effect

void enemy_effect_controller::describe(eng::Describe<enemy_effect_controller>& d) {
    d.field("fade_in_object", &enemy_effect_controller::fade_in_object);
    d.method<&enemy_effect_controller::start_the_effect>("start_the_effect");
}

void enemy_effect_controller::start() {
    if (eng::GameObject* player = common::tagged(tags::player)) {
        player_obj = player->ref();
    }
    if (eng::GameObject* fade = fade_in_object.get())
        fade_inout_script = eng::Ref<curve_fade_image>(fade->get_component<curve_fade_image>());
}

void enemy_effect_controller::start_the_effect(eng::Ref<eng::Animation> animation) {
    const eng::Animation* anim = animation.get();
    // Checked before anything changes, so a failed call neither turns the player nor slows time.
    if (!anim) {
        eng::log_warning("enemy_effect_controller on " + game_object().name() + ": no enemy animation; no effect");
        return;
    }
    enemy_anim = animation;
    // Activating an inactive fade runs its on_enable, which puts the step back to 0. This must
    // precede the wait, or a step left at 1 by an earlier effect would end it at once.
    if (eng::GameObject* fade = fade_in_object.get()) fade->set_active(true);
    turn_player_to(anim->game_object());
    // The fade runs on game time, so at speed 1 it lasts one game second, about five real seconds
    // at 0.2.
    eng::set_time_scale(focus_time_scale);
    start_routine(wait_for_fade());
}

void enemy_effect_controller::turn_player_to(const eng::GameObject& enemy) {
    eng::GameObject* player = player_obj.get();
    if (!player) {
        eng::log_warning("enemy_effect_controller on " + game_object().name() + ": no Player to turn");
        return;
    }
    player->transform().look_at(enemy.transform().position());
    player->send_message(msg::look_off);
}

eng::Routine enemy_effect_controller::wait_for_fade() {
    if (!fade_inout_script) {
        eng::log_warning("enemy_effect_controller on " + game_object().name() + ": no fade image; nothing to wait for");
        // The effect still completes, so the enemy gets its message even without a fade.
        fade_complete();
        co_return;
    }
    for (;;) {
        // Fetched anew each frame because the fade object can be destroyed while the routine is
        // suspended; its loss ends the wait.
        const curve_fade_image* fade = fade_inout_script.get();
        if (!fade || fade->incrementStep >= 1.0f) break;
        co_await eng::next_frame();
    }
    fade_complete();
}

void enemy_effect_controller::fade_complete() {
    // Sent to the root because the animation may sit on a child of the enemy. An enemy gone by now
    // is skipped, but the gun is still hidden.
    if (const eng::Animation* anim = enemy_anim.get())
        anim->game_object().transform().root().send_message(msg::start_killing_player);
    if (eng::GameObject* player = player_obj.get()) player->send_message(msg::hide_gun);
}

MM_COMPONENT(enemy_effect_controller)
MM_COMPONENT(curve_fade_image)
