// The mission's radio: voice callouts and a few battle noises, played on the
// audio source of its own object (tagged "interactive_sound") when the game
// sends it one of the named triggers below.
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "game/audio/clip_tools.h"

namespace eng {
template <class T>
class Describe;
class AudioSource;
}  // namespace eng

class interactive_sound_player : public eng::Component {
public:
    using Clips = std::vector<eng::AssetId>;
    static void describe(eng::Describe<interactive_sound_player>& d);
    void awake() override;
    void start() override;
    void on_disable() override;

    // Reminders and lines.
    void play_mans_left();
    void keyboard_sound_play();
    void start_random_sounds();
    void play_reload();
    void play_go_sound();
    void enemy_die_play();
    void underattack_play();
    void play_looser();
    void play_mission_accomplished();
    void play_random_military_sound();
    void play_request_air_support();
    void play_under_heavyfire();
    void play_generic_mission_fail();
    void play_wave_sound();
    void play_you_spotted();
    void play_golden_shot();
    void play_head_shot();
    void play_spotted_sound() {}
    void play_spwan_sound() {}
    void play_kill_em_all() {}
    void play_kill_them_all() {}

    // Lines through the one-slot queue.
    void generic_player(const eng::AssetId& clip);
    void generic_player_named(const std::string& clip_id);
    void play_open_fire() { generic_player(open_fire); }
    void play_youare_notforjob() { generic_player(you_not_forjob); }
    void play_youare_notgood() { generic_player(you_are_notgood); }
    void play_shoot_for_head() { generic_player(shoot_for_head); }
    void play_try_again() { generic_player(try_again); }
    void try_some_othertime() { generic_player(try_some_time); }

    // Battle noises.
    void barrel_shot_sound();
    void building_blast_sound();
    void wood_hit_sound();
    void play_fire_sound();
    void play_heli_fire_sound();
    void player_hit();
    void play_blast_shot();
    void play_enemy_hit_sound();

    // Cues that sound even with the sound setting off.
    void play_PickUpItem_Sound() { play(pickupItem, 1.0f); }
    void OnBossCaught() { play(Bossaught, 1.0f); }
    void ObjectiveCompleteSound() { play(ObjectiveComplete, 1.0f); }

    eng::Ref<eng::AudioSource> audio_player;
    eng::AssetId spwan_sound;
    Clips under_attack_sound;
    Clips enemy_die_sound;
    eng::AssetId reload_sound;
    Clips keyboard_sound;
    eng::AssetId ObjectiveComplete;
    eng::AssetId Bossaught;
    eng::AssetId pickupItem;
    Clips enemy_hit_sound;
    Clips mans_left;
    Clips golden_bullet;
    eng::AssetId head_shot;
    Clips kill_them_all;
    eng::AssetId looser;
    Clips mission_accom;
    eng::AssetId open_fire;
    eng::AssetId random_military_sound;
    eng::AssetId request_air_support;
    eng::AssetId shoot_for_head;
    eng::AssetId try_again;
    eng::AssetId try_some_time;
    eng::AssetId under_heavy_fire;
    eng::AssetId you_are_notgood;
    eng::AssetId you_not_forjob;
    Clips you_are_spotted;
    Clips generic_mission_fail;
    eng::AssetId spotted_sound;
    Clips wave_sounds;
    eng::AssetId fire_sound;
    float generic_vol = 0.8f;
    bool is_queued = false;
    eng::AssetId queued_clip;
    eng::AssetId current_clip;
    eng::AssetId barrel_blast;
    eng::AssetId building_blast;
    eng::AssetId wood_hit;
    eng::ObjectRef main_menu_music;
    Clips player_bullet_hit;
    eng::AssetId player_blast_hit;
    eng::AssetId lets_go_sound;
    eng::AssetId heli_fire_sound;
    int temp = 0;
    bool Iamstarted = false;
    bool agin = false;
    int counter = 0;

private:
    void play(const eng::AssetId& clip, float volume_scale);
    void play_random(const Clips& list, const char* list_name, float volume_scale);
    bool gun_shot_turn();
    eng::AudioSource* music_source();
    void set_music_ducked(bool ducked);
    // Ends every routine; a music restore still due is started again for its remaining time.
    void drop_routines_keep_restore();

    eng::Routine enemies_left_routine();
    eng::Routine under_attack_routine();
    eng::Routine queued_line_routine(double wait);
    eng::Routine music_restore_routine(double wait);

    sound::ClipPicker picker_;
    sound::VoiceClock clock_;
    bool warned_no_source_ = false;
    bool warned_no_music_ = false;
    double restore_due_ = -1.0;  // game time of a pending music restore; negative when none
};
