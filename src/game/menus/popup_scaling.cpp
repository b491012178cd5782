/*
 * Grows or shrinks an object by moving its local scale towards a final factor while incrementStep
 * runs from 0 to 1. The base class keeps this clock and reads the curve at each step; the two
 * variants supply the step used while paused, the point at which the follow-up objects appear, and
 * what happens at the sound moment. Each restart hides the follow-up objects again, and update()
 * shows them once per run.
 */
#include "game/menus/popup_scaling.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/describe.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "game/common/sound_and_menu_settings.h"

void popup_scaling_base::describe(eng::Describe<popup_scaling_base>& d) {
    d.field("curve", &popup_scaling_base::curve);
    d.field("speed", &popup_scaling_base::speed);
    d.field("initial_scale_factor", &popup_scaling_base::initial_scale_factor);
    d.field("final_scale_factor", &popup_scaling_base::final_scale_factor);
    d.field("QuickSlideOnEnable", &popup_scaling_base::QuickSlideOnEnable);
    d.field("next_obj", &popup_scaling_base::next_obj);
    d.field("is_sound_depended", &popup_scaling_base::is_sound_depended);
    d.field("hit_sound", &popup_scaling_base::hit_sound);
    d.field("sound_end_effect", &popup_scaling_base::sound_end_effect);
    d.field("instantiate_z_pos", &popup_scaling_base::instantiate_z_pos);
    d.field("targetToReach", &popup_scaling_base::targetToReach);
    d.field("currentPosition", &popup_scaling_base::currentPosition);
    d.field("thisTransform", &popup_scaling_base::thisTransform);
    d.field("quickSlideDistance", &popup_scaling_base::quickSlideDistance);
    d.field("start_scale", &popup_scaling_base::start_scale);
    d.field("final_scale", &popup_scaling_base::final_scale);
}

// An enable that comes before start() is skipped because first_time is still true. Clearing it
// here lets later enables replay the animation.
void popup_scaling_base::start() {
    first_time = false;
    restart();
}

void popup_scaling_base::on_enable() {
    if (!first_time) restart();
}

void popup_scaling_base::restart() {
    once = false;
    menu::hide_all(next_obj);
    // Without QuickSlideOnEnable the scale and incrementStep stay as they are, so a run that had
    // finished is not replayed and the next update() reveals the follow-up objects at once.
    if (!QuickSlideOnEnable) return;
    transform().set_local_scale(eng::Vec3(initial_scale_factor));
    incrementStep = 0.0f;
    // With the sound volume at 0 no length is measured here; if sound_time is still 0, update()
    // runs at the plain speed and the sound moment is not reached.
    if (is_sound_depended && SoundAndMenuSettings::sound_volume > 0.0f) {
        sound_player = eng::Ref<eng::AudioSource>(get_component<eng::AudioSource>());
        const auto file = eng::world().asset_dir() / "audio" / (hit_sound.path + ".wav");
        sound_time = eng::wav_length_seconds(file);
    }
}

void popup_scaling_base::scale_towards_final() {
    const eng::Vec3 goal(final_scale_factor);
    const float k = evaluate_curve(curve, incrementStep);
    // The blend starts from the current scale, not the initial one, so the weights add up: from 0
    // towards 1, two steps with k = 0.5 give 0.5 and then 0.75.
    transform().set_local_scale(eng::lerp(transform().local_scale(), goal, k));
}

void popup_scaling_base::update() {
    if (incrementStep < 1.0f) {
        // This step is added on top of the time-based one below. If delta time adds nothing, 0.03
        // per update passes 1 on the 34th update, and 0.09 on the 12th.
        if (eng::time_scale() <= paused_time_scale) {
            incrementStep += paused_step();
            scale_towards_final();
        }
        // A sound that cannot be timed falls back to the plain speed.
        if (is_sound_depended && sound_time > 0.0f) {
            scale_towards_final();
            // Dividing by the clip length makes a full run last as long as the sound, so a 2
            // second clip reaches sound_moment (0.3) after about 0.6 seconds.
            incrementStep += eng::delta_time() / sound_time;
            if (incrementStep >= sound_moment) {
                sound_moment_reached();
                // Makes the moment fire once; the rest of this run and later restarts take the
                // plain-speed branch.
                is_sound_depended = false;
            }
        } else {
            scale_towards_final();
            incrementStep += speed * eng::delta_time();
        }
    }
    // Stands outside the check above so that it still works when incrementStep is already 1 or
    // more.
    if (!once && incrementStep >= reveal_at()) {
        once = true;
        for (const eng::ObjectRef& o : next_obj) menu::show(o);
    }
}

void popup_scaling_base::spawn_effect(eng::Vec3 position) {
    if (sound_end_effect) eng::world().instantiate(sound_end_effect, position, eng::Quat(1, 0, 0, 0));
}

void popup_scaling::describe(eng::Describe<popup_scaling>& d) {
    d.base<popup_scaling_base>();
    d.field("is_star", &popup_scaling::is_star);
}

void popup_scaling::sound_moment_reached() {
    // A missing audio source drops just the sound; the effect still appears at the panel's own x
    // and y.
    if (eng::AudioSource* player = sound_player.get()) player->play_one_shot(hit_sound, 1.0f);
    const eng::Vec3 p = transform().position();
    spawn_effect({p.x, p.y, instantiate_z_pos});
}

void popup_scaling_disable::describe(eng::Describe<popup_scaling_disable>& d) {
    d.base<popup_scaling_base>();
    d.field("instantiate_x_pos", &popup_scaling_disable::instantiate_x_pos);
    d.field("instantiate_y_pos", &popup_scaling_disable::instantiate_y_pos);
}

// This variant plays no sound; the clip's length still sets its pace.
void popup_scaling_disable::sound_moment_reached() {
    spawn_effect({instantiate_x_pos, instantiate_y_pos, instantiate_z_pos});
}

MM_COMPONENT(popup_scaling)
MM_COMPONENT(popup_scaling_disable)
