#include "game/audio/interactive_sound_player.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/mission/find_tagged.h"
#include "game/state/game_data.h"

using isp = interactive_sound_player;

void isp::describe(eng::Describe<isp>& d) {
    d.field("spwan_sound", &isp::spwan_sound);
    d.field("under_attack_sound", &isp::under_attack_sound);
    d.field("enemy_die_sound", &isp::enemy_die_sound);
    d.field("reload_sound", &isp::reload_sound);
    d.field("keyboard_sound", &isp::keyboard_sound);
    d.field("ObjectiveComplete", &isp::ObjectiveComplete);
    d.field("Bossaught", &isp::Bossaught);
    d.field("pickupItem", &isp::pickupItem);
    d.field("enemy_hit_sound", &isp::enemy_hit_sound);
    d.field("mans_left", &isp::mans_left);
    d.field("golden_bullet", &isp::golden_bullet);
    d.field("head_shot", &isp::head_shot);
    d.field("kill_them_all", &isp::kill_them_all);
    d.field("looser", &isp::looser);
    d.field("mission_accom", &isp::mission_accom);
    d.field("open_fire", &isp::open_fire);
    d.field("random_military_sound", &isp::random_military_sound);
    d.field("request_air_support", &isp::request_air_support);
    d.field("shoot_for_head", &isp::shoot_for_head);
    d.field("try_again", &isp::try_again);
    d.field("try_some_time", &isp::try_some_time);
    d.field("under_heavy_fire", &isp::under_heavy_fire);
    d.field("you_are_notgood", &isp::you_are_notgood);
    d.field("you_not_forjob", &isp::you_not_forjob);
    d.field("you_are_spotted", &isp::you_are_spotted);
    d.field("generic_mission_fail", &isp::generic_mission_fail);
    d.field("spotted_sound", &isp::spotted_sound);
    d.field("wave_sounds", &isp::wave_sounds);
    d.field("fire_sound", &isp::fire_sound);
    d.field("barrel_blast", &isp::barrel_blast);
    d.field("building_blast", &isp::building_blast);
    d.field("wood_hit", &isp::wood_hit);
    d.field("player_bullet_hit", &isp::player_bullet_hit);
    d.field("player_blast_hit", &isp::player_blast_hit);
    d.field("lets_go_sound", &isp::lets_go_sound);
    d.field("heli_fire_sound", &isp::heli_fire_sound);

    d.method("play_mans_left", &isp::play_mans_left);
    d.method("keyboard_sound_play", &isp::keyboard_sound_play);
    d.method("start_random_sounds", &isp::start_random_sounds);
    d.method("play_reload", &isp::play_reload);
    d.method("play_go_sound", &isp::play_go_sound);
    d.method("enemy_die_play", &isp::enemy_die_play);
    d.method("underattack_play", &isp::underattack_play);
    d.method("play_looser", &isp::play_looser);
    d.method("play_mission_accomplished", &isp::play_mission_accomplished);
    d.method("play_open_fire", &isp::play_open_fire);
    d.method("play_random_military_sound", &isp::play_random_military_sound);
    d.method("play_request_air_support", &isp::play_request_air_support);
    d.method("play_under_heavyfire", &isp::play_under_heavyfire);
    d.method("play_spotted_sound", &isp::play_spotted_sound);
    d.method("play_generic_mission_fail", &isp::play_generic_mission_fail);
    d.method("play_spwan_sound", &isp::play_spwan_sound);
    d.method("play_wave_sound", &isp::play_wave_sound);
    d.method("generic_player", &isp::generic_player_named);
    d.method("play_youare_notforjob", &isp::play_youare_notforjob);
    d.method("play_you_spotted", &isp::play_you_spotted);
    d.method("play_youare_notgood", &isp::play_youare_notgood);
    d.method("play_golden_shot", &isp::play_golden_shot);
    d.method("play_head_shot", &isp::play_head_shot);
    d.method("play_kill_em_all", &isp::play_kill_em_all);
    d.method("play_kill_them_all", &isp::play_kill_them_all);
    d.method("play_shoot_for_head", &isp::play_shoot_for_head);
    d.method("play_try_again", &isp::play_try_again);
    d.method("try_some_othertime", &isp::try_some_othertime);
    d.method("barrel_shot_sound", &isp::barrel_shot_sound);
    d.method("building_blast_sound", &isp::building_blast_sound);
    d.method("wood_hit_sound", &isp::wood_hit_sound);
    d.method("play_fire_sound", &isp::play_fire_sound);
    d.method("play_heli_fire_sound", &isp::play_heli_fire_sound);
    d.method("player_hit", &isp::player_hit);
    d.method("play_blast_shot", &isp::play_blast_shot);
    d.method("play_enemy_hit_sound", &isp::play_enemy_hit_sound);
    d.method("play_PickUpItem_Sound", &isp::play_PickUpItem_Sound);
    d.method("OnBossCaught", &isp::OnBossCaught);
    d.method("ObjectiveCompleteSound", &isp::ObjectiveCompleteSound);
}

// ---------------------------------------------------------------- lifecycle

void isp::awake() {
    game_object().set_tag(eng::Name("interactive_sound"));
    audio_player = eng::Ref<eng::AudioSource>(get_component<eng::AudioSource>());
}

void isp::start() { main_menu_music = eng::ObjectRef(mission::tagged("ingame_music")); }

// Leaving (or switching the radio off) drops the reminders and a waiting line;
// the music is not left ducked behind.
void isp::on_disable() {
    stop_all_routines();
    is_queued = false;
    if (restore_due_ >= 0.0) {
        restore_due_ = -1.0;
        set_music_ducked(false);
    }
}

// ---------------------------------------------------------------- playing

void isp::play(const eng::AssetId& clip, float volume_scale) {
    eng::AudioSource* source = audio_player.get();
    if (!source) {
        if (!warned_no_source_)
            eng::log_warning("interactive_sound_player: no AudioSource on '" + game_object().name() +
                             "'; voice lines are silent");
        warned_no_source_ = true;
        return;
    }
    clock_.play(*source, clip, volume_scale);
}

void isp::play_random(const Clips& list, const char* list_name, float volume_scale) {
    if (const eng::AssetId* clip = picker_.pick(list, list_name)) play(*clip, volume_scale);
}

eng::AudioSource* isp::music_source() {
    eng::GameObject* music = main_menu_music.get();
    eng::AudioSource* source = music ? music->get_component<eng::AudioSource>() : nullptr;
    if (!source && !warned_no_music_) {
        eng::log_warning("interactive_sound_player: no music object tagged 'ingame_music' with an AudioSource");
        warned_no_music_ = true;
    }
    return source;
}

// Ducking mutes the music rather than zeroing its volume, so the volume the
// settings keep on it (AudioPause1) neither undoes the duck nor gets lost.
void isp::set_music_ducked(bool ducked) {
    if (eng::AudioSource* source = music_source()) {
        source->mute = ducked;
        source->refresh_volume();
    }
}

// ---------------------------------------------------------------- reminders

void isp::play_mans_left() {
    if (!sound::sound_setting_on()) return;
    if (!mission::tagged("enemy_soldier")) {
        drop_routines_keep_restore();
        return;
    }
    play_random(mans_left, "mans_left", 1.0f);
    start_routine(enemies_left_routine());
}

void isp::drop_routines_keep_restore() {
    stop_all_routines();
    is_queued = false;
    if (restore_due_ >= 0.0) start_routine(music_restore_routine(std::max(0.0, restore_due_ - eng::time())));
}

void isp::start_random_sounds() {
    if (Iamstarted) return;
    Iamstarted = true;
    start_routine(enemies_left_routine());
}

eng::Routine isp::enemies_left_routine() {
    co_await eng::wait_seconds(5.0);
    play_mans_left();
}

void isp::enemy_die_play() {
    if (!sound::sound_setting_on()) return;
    play_random(enemy_die_sound, "enemy_die_sound", 2.0f);
    play_mans_left();
}

void isp::underattack_play() {
    if (!sound::sound_setting_on()) return;
    play_random(under_attack_sound, "under_attack_sound", 3.0f);
    start_routine(under_attack_routine());
}

eng::Routine isp::under_attack_routine() {
    co_await eng::wait_seconds(10.0);
    if (!game_data::is_game_end) underattack_play();
}

void isp::play_mission_accomplished() {
    if (!sound::sound_setting_on()) return;
    const eng::AssetId* clip = picker_.pick(mission_accom, "mission_accom");
    if (!clip) return;
    set_music_ducked(true);
    play(*clip, 3.0f);
    const double wait = sound::clip_seconds(*clip);
    restore_due_ = eng::time() + wait;
    start_routine(music_restore_routine(wait));
}

// The music comes back at the volume it had, which is the player's music setting.
eng::Routine isp::music_restore_routine(double wait) {
    co_await eng::wait_seconds(wait);
    restore_due_ = -1.0;
    set_music_ducked(false);
}

// ---------------------------------------------------------------- the queue

void isp::generic_player(const eng::AssetId& clip) {
    if (!sound::sound_setting_on()) return;
    eng::AudioSource* source = audio_player.get();
    if (!current_clip.empty() && source && clock_.busy(*source) && !is_queued) {
        is_queued = true;
        queued_clip = clip;
        start_routine(queued_line_routine(sound::clip_seconds(current_clip)));
        return;
    }
    current_clip = clip;
    play(clip, generic_vol);
}

void isp::generic_player_named(const std::string& clip_id) {
    eng::AssetId clip;
    if (!eng::AssetId::parse(clip_id, clip)) {
        eng::log_warning("interactive_sound_player: '" + clip_id + "' is not a clip id; nothing played");
        return;
    }
    generic_player(clip);
}

eng::Routine isp::queued_line_routine(double wait) {
    co_await eng::wait_seconds(wait);
    is_queued = false;
    current_clip = queued_clip;
    play(queued_clip, generic_vol);
}

// ---------------------------------------------------------------- single lines

void isp::keyboard_sound_play() {
    if (!sound::sound_setting_on()) return;
    // The last click of the list is kept out of the draw; a single click always plays.
    const int count = static_cast<int>(keyboard_sound.size());
    const int i = count == 1 ? 0 : picker_.draw(count - 1, "keyboard_sound");
    if (i >= 0) play(keyboard_sound[static_cast<std::size_t>(i)], 1.0f);
}

void isp::play_reload() {
    if (sound::sound_setting_on()) play(reload_sound, 1.0f);
}
void isp::play_go_sound() {
    if (sound::sound_setting_on()) play(lets_go_sound, 1.0f);
}
void isp::play_looser() {
    if (sound::sound_setting_on()) play(looser, 3.0f);
}
void isp::play_random_military_sound() {
    if (sound::sound_setting_on()) play(random_military_sound, 1.0f);
}
void isp::play_request_air_support() {
    if (sound::sound_setting_on()) play(request_air_support, 1.0f);
}
void isp::play_under_heavyfire() {
    if (sound::sound_setting_on()) play(under_heavy_fire, 1.0f);
}
void isp::play_generic_mission_fail() {
    if (sound::sound_setting_on()) play_random(generic_mission_fail, "generic_mission_fail", 3.0f);
}
void isp::play_wave_sound() {
    if (sound::sound_setting_on()) play_random(wave_sounds, "wave_sounds", 3.0f);
}
void isp::play_you_spotted() {
    if (sound::sound_setting_on()) play_random(you_are_spotted, "you_are_spotted", generic_vol);
}
void isp::play_head_shot() {
    if (sound::sound_setting_on()) play(head_shot, 1.0f);
}

// The kill camera's line never talks over a line already sounding.
void isp::play_golden_shot() {
    if (!sound::sound_setting_on()) return;
    eng::AudioSource* source = audio_player.get();
    if (source && clock_.busy(*source)) return;
    play_random(golden_bullet, "golden_bullet", generic_vol);
}

// ---------------------------------------------------------------- battle noises

void isp::barrel_shot_sound() {
    if (sound::sound_setting_on()) play(barrel_blast, 1.0f);
}
void isp::building_blast_sound() {
    if (sound::sound_setting_on()) play(building_blast, 1.0f);
}
void isp::wood_hit_sound() {
    if (sound::sound_setting_on()) play(wood_hit, 1.0f);
}
void isp::play_blast_shot() {
    if (sound::sound_setting_on()) play(player_blast_hit, 1.0f);
}
void isp::play_enemy_hit_sound() {
    if (sound::sound_setting_on()) play_random(enemy_hit_sound, "enemy_hit_sound", 1.0f);
}

// Enemy and vehicle guns share one alternation: every second shot is heard.
bool isp::gun_shot_turn() {
    if (temp == 0) {
        temp = 1;
        return false;
    }
    temp = 0;
    return true;
}

void isp::play_fire_sound() {
    if (!sound::sound_setting_on()) return;
    const float volume = eng::random_range(0.5f, 0.8f);
    if (gun_shot_turn()) play(fire_sound, volume);
}

void isp::play_heli_fire_sound() {
    if (!sound::sound_setting_on()) return;
    if (gun_shot_turn()) play(heli_fire_sound, 1.0f);
}

// One hit sound per window of six hits: calls 1, 7, 13, ... are heard.
void isp::player_hit() {
    if (!sound::sound_setting_on()) return;
    ++counter;
    if (!agin) {
        play_random(player_bullet_hit, "player_bullet_hit", 3.0f);
        agin = true;
    }
    if (counter == 6) {
        agin = false;
        counter = 0;
    }
}

MM_COMPONENT(interactive_sound_player)
