/*
 * Binds interface and battle messages to handlers that pass a clip and a fixed volume scale to
 * play(). That method checks the sound settings, finds the AudioSource on the same object and
 * starts a one-shot.
 */
#include "game/audio/play_fx.h"

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/common/messages.h"
#include "game/common/sound_and_menu_settings.h"

void play_fx::describe(eng::Describe<play_fx>& d) {
    d.field("click", &play_fx::click);
    d.field("back_btn", &play_fx::back_btn);
    d.field("buy_btn", &play_fx::buy_btn);
    d.field("upgrade_btn", &play_fx::upgrade_btn);
    d.field("weapon_equip_btn", &play_fx::weapon_equip_btn);
    d.field("medic_sound", &play_fx::medic_sound);
    d.field("request_air_strike", &play_fx::request_air_strike);
    d.field("open_fire", &play_fx::open_fire);
    d.field("mission_accomplish", &play_fx::mission_accomplish);
    d.field("under_heavy_fire", &play_fx::under_heavy_fire);
    d.field("player_killed", &play_fx::player_killed);
    d.field("play_sound", &play_fx::play_sound);

    // The bound name, not the method's own, is what a message is matched by, so changing a string
    // here cuts off whoever sends it.
    d.method<&play_fx::Click>(msg::Click);
    d.method<&play_fx::play_back_sound>(msg::play_back_sound);
    d.method<&play_fx::play_buy_sound>(msg::play_buy_sound);
    d.method<&play_fx::play_upgrade_sound>(msg::play_upgrade_sound);
    d.method<&play_fx::play_equip_sound>("play_equip_sound");
    d.method<&play_fx::play_medic_sound>("play_medic_sound");
    d.method<&play_fx::play_btn_pressed>("play_btn_pressed");
    d.method<&play_fx::play_request_air_strike>("play_request_air_strike");
    d.method<&play_fx::play_open_fire_sound>("play_open_fire_sound");
    d.method<&play_fx::play_mission_accomplish_sound>("play_mission_accomplish_sound");
    d.method<&play_fx::play_under_heavy_fire>("play_under_heavy_fire");
    d.method<&play_fx::play_player_killed_sound>("play_player_killed_sound");
}

bool play_fx::gate_open() { return SoundAndMenuSettings::sound_volume > 0.0f || !SoundAndMenuSettings::isSoundMute; }

void play_fx::play(const eng::AssetId& clip, float volume_scale) {
    if (!gate_open()) return;
    // The source is looked up for each sound rather than kept, so no reference to it can go stale.
    eng::AudioSource* source = get_component<eng::AudioSource>();
    if (!source) {
        if (!warned_no_source_)
            eng::log_warning("play_fx: no AudioSource on '" + game_object().name() + "'; interface sounds are silent");
        warned_no_source_ = true;
        return;
    }
    source->play_one_shot(clip, volume_scale);
}

void play_fx::play_player_killed_sound() {
    const int i = picker_.draw(static_cast<int>(player_killed.size()), "player_killed");
    // An empty list gives -1 and plays nothing; otherwise the index is below the size, 0 to 2 for
    // three clips.
    if (i >= 0) play(player_killed[static_cast<std::size_t>(i)], 1.0f);
}

MM_COMPONENT(play_fx)
