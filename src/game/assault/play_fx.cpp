/*
 * Maps named battle and interface cues to clips and plays them through one shared path. Each cue
 * hands its clip and scale to play, which checks the sound setting, finds the AudioSource on the
 * same object and passes the clip on to weapon_sound. The player's death cue differs in picking
 * its clip at random from a list before taking that path.
 */
#include "game/assault/play_fx.h"

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/common/messages.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/weapons/weapon_sound.h"

void PlayFX::describe(eng::Describe<PlayFX>& d) {
    d.field("click", &PlayFX::click);
    d.field("play_sound", &PlayFX::play_sound);
    d.field("air_strike_sound", &PlayFX::air_strike_sound);
    d.field("request_air_strike", &PlayFX::request_air_strike);
    d.field("open_fire", &PlayFX::open_fire);
    d.field("mission_accomplish", &PlayFX::mission_accomplish);
    d.field("under_heavy_fire", &PlayFX::under_heavy_fire);
    d.field("player_killed", &PlayFX::player_killed);
    d.method<&PlayFX::play_click_sound>("play_click_sound");
    d.method<&PlayFX::Click>(msg::Click);
    d.method<&PlayFX::play_btn_pressed>("play_btn_pressed");
    d.method<&PlayFX::play_air_strike_sound>("play_air_strike_sound");
    d.method<&PlayFX::play_request_air_strike>("play_request_air_strike");
    d.method<&PlayFX::play_open_fire_sound>("play_open_fire_sound");
    d.method<&PlayFX::play_mission_accomplish_sound>("play_mission_accomplish_sound");
    d.method<&PlayFX::play_under_heavy_fire>("play_under_heavy_fire");
    d.method<&PlayFX::play_player_killed_sound>("play_player_killed_sound");
}

// At the sound setting's volume x the cue's scale; nothing while sound is off or muted.
void PlayFX::play(const eng::AssetId& clip, float volume_scale) {
    // Tested before the source is looked up, so a silent game neither searches for an AudioSource
    // nor warns that one is missing.
    if (SoundAndMenuSettings::sound_volume <= 0.0f) return;
    eng::AudioSource* source = get_component<eng::AudioSource>();
    if (!source) {
        // The missing source is reported once per component, but the lookup is repeated for each
        // cue, so a source added later is used.
        if (!warned_no_source_) eng::log_warning("PlayFX on " + game_object().name() + ": no AudioSource");
        warned_no_source_ = true;
        return;
    }
    weapon_sound::play_once(source, clip, volume_scale);
}

// The index is drawn first, whatever the volume, so the random sequence does
// not depend on the sound setting. An empty list plays nothing.
void PlayFX::play_player_killed_sound() {
    // The upper bound is exclusive: three clips give 0, 1 or 2. For an empty list the drawn value
    // is never used as an index, because the check below returns first.
    const int index = eng::random_range(0, static_cast<int>(player_killed.size()));
    if (player_killed.empty()) {
        eng::log_warning("PlayFX on " + game_object().name() + ": player_killed has no clips");
        return;
    }
    play(player_killed[static_cast<std::size_t>(index)], 1.0f);
}

MM_COMPONENT(PlayFX)
