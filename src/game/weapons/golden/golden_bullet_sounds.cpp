/*
 * Plays the golden bullet's fire, flight and hit sounds on one audio source. Each play method
 * fetches the source through player and asks sounds_allowed, so a missing source or a mute gives
 * silence. The hit comes last: it stops the flight sound and schedules the source's object for
 * removal.
 */
#include "game/weapons/golden/golden_bullet_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/state/stored_keys.h"
#include "game/weapons/golden/bullet_manager.h"

void golden_bullet_sounds::describe(eng::Describe<golden_bullet_sounds>& d) {
    d.field("bullet_fire_sound", &golden_bullet_sounds::bullet_fire_sound);
    d.field("bullet_moving_sound", &golden_bullet_sounds::bullet_moving_sound);
    d.field("bullet_hit_sound", &golden_bullet_sounds::bullet_hit_sound);
    d.field("audio_player", &golden_bullet_sounds::audio_player);
    d.method<&golden_bullet_sounds::play_fire_sound>(msg::play_fire_sound);
    d.method<&golden_bullet_sounds::play_moving_sound>(msg::play_moving_sound);
    d.method<&golden_bullet_sounds::play_hit_sound>(msg::play_hit_sound);
    d.method<&golden_bullet_sounds::set_repeating>("set_repeating");
    d.method<&golden_bullet_sounds::set_non_repeating>("set_non_repeating");
}

void golden_bullet_sounds::awake() {
    if (!audio_player) audio_player = eng::Ref<eng::AudioSource>(game_object().get_component<eng::AudioSource>());
}

void golden_bullet_sounds::start() {
    // Detached, so the source is not destroyed along with the object it hung on and can finish the
    // hit sound.
    if (eng::AudioSource* p = player()) p->game_object().transform().set_parent(nullptr, true);
}

bool golden_bullet_sounds::sounds_allowed() {
    // The stored value "yes" means muted, not allowed; both settings are read afresh for each
    // sound.
    return bullet_manager::Instance()->is_sound_on && keys::get(eng::store(), keys::sound) != "yes";
}

eng::AudioSource* golden_bullet_sounds::player() {
    eng::AudioSource* p = audio_player.get();
    if (!p && !warned_) {
        warned_ = true;
        eng::log_warning("golden_bullet_sounds on " + game_object().name() + ": no audio player; the bullet is silent");
    }
    return p;
}

void golden_bullet_sounds::play_fire_sound() {
    eng::AudioSource* p = player();
    if (p && sounds_allowed()) p->play_one_shot(bullet_fire_sound, 1.0f);
}

// The flight sound is the player's own clip, so set_repeating can loop it.
void golden_bullet_sounds::play_moving_sound() {
    eng::AudioSource* p = player();
    if (!p || !sounds_allowed()) return;
    p->clip = bullet_moving_sound;
    p->play();
}

void golden_bullet_sounds::play_hit_sound() {
    eng::AudioSource* p = player();
    if (!p) return;
    // Stopped before the hit sound starts, since both use the same source, and also when sounds
    // are muted.
    set_non_repeating();
    if (sounds_allowed()) p->play_one_shot(bullet_hit_sound, 1.0f);
    // The delay leaves time for the hit sound. The whole object goes, which is this component's
    // own when awake picked the source.
    eng::destroy(p->game_object(), player_life_after_hit);
}

void golden_bullet_sounds::set_repeating() {
    if (eng::AudioSource* p = player()) p->loop = true;
}

void golden_bullet_sounds::set_non_repeating() {
    eng::AudioSource* p = player();
    if (!p) return;
    if (p->is_playing()) p->stop();
    p->loop = false;
}

MM_COMPONENT(golden_bullet_sounds)
