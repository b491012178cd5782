// The radio's cues in one table: each trigger message the game sends to the
// voice callout player, the clips it draws from, how loud and on which channel
// (gated, queued, thinned, ...). The clip slots are named as the data sets them.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/asset.h"
#include "engine/describe.h"

namespace voice {

// ---------------------------------------------------------------- clip slots

// A slot holds one clip (played as it is) or a list (one drawn at random).
enum class Kind { one, list };

struct ClipSlot {
    const char* name;  // the data's name for it, e.g. "head_shot"
    Kind kind;
};

inline constexpr std::array<ClipSlot, 36> clip_slots{{
    {"spwan_sound", Kind::one},           {"under_attack_sound", Kind::list},
    {"enemy_die_sound", Kind::list},      {"reload_sound", Kind::one},
    {"keyboard_sound", Kind::list},       {"ObjectiveComplete", Kind::one},
    {"Bossaught", Kind::one},             {"pickupItem", Kind::one},
    {"enemy_hit_sound", Kind::list},      {"mans_left", Kind::list},
    {"golden_bullet", Kind::list},        {"head_shot", Kind::one},
    {"kill_them_all", Kind::list},        {"looser", Kind::one},
    {"mission_accom", Kind::list},        {"open_fire", Kind::one},
    {"random_military_sound", Kind::one}, {"request_air_support", Kind::one},
    {"shoot_for_head", Kind::one},        {"try_again", Kind::one},
    {"try_some_time", Kind::one},         {"under_heavy_fire", Kind::one},
    {"you_are_notgood", Kind::one},       {"you_not_forjob", Kind::one},
    {"you_are_spotted", Kind::list},      {"generic_mission_fail", Kind::list},
    {"spotted_sound", Kind::one},         {"wave_sounds", Kind::list},
    {"fire_sound", Kind::one},            {"barrel_blast", Kind::one},
    {"building_blast", Kind::one},        {"wood_hit", Kind::one},
    {"player_bullet_hit", Kind::list},    {"player_blast_hit", Kind::one},
    {"lets_go_sound", Kind::one},         {"heli_fire_sound", Kind::one},
}};

inline constexpr std::size_t no_slot = clip_slots.size();

// The slot of a data name; a misspelt name in a constant expression fails to compile.
constexpr std::size_t slot(std::string_view name) {
    for (std::size_t i = 0; i < clip_slots.size(); ++i)
        if (name == clip_slots[i].name) return i;
    if (std::is_constant_evaluated()) throw "no clip slot of that name";
    return no_slot;
}

// Every slot's clips, read from the player's "clips" field:
//   "clips": {"head_shot": "clip:voice/head_shot", "mans_left": ["clip:...", ...]}
struct ClipBook {
    std::array<std::vector<eng::AssetId>, clip_slots.size()> lists;

    std::vector<eng::AssetId>& operator[](std::size_t s) { return lists[s]; }
    const std::vector<eng::AssetId>& operator[](std::size_t s) const { return lists[s]; }
};

// A one-clip slot takes a clip id, a list slot an array of them; an unknown name is an error.
bool read_value(const eng::Json& j, ClipBook& out, eng::FieldContext& ctx);

// ---------------------------------------------------------------- cues

struct Volume {
    float low = 1.0f;
    float high = 1.0f;      // above low: a uniform draw in [low, high] on every call
    bool generic = false;   // the player's generic_vol instead
};
constexpr Volume at(float v) { return {v, v, false}; }
constexpr Volume between(float low, float high) { return {low, high, false}; }
inline constexpr Volume generic_volume{1.0f, 1.0f, true};

// How a cue reaches the source. All but `always` and `silent` are off while the
// sound setting is off; `queued` applies that in the queue itself.
enum class Channel {
    line,          // played at once, over whatever sounds
    always,        // played at once, even with the sound setting off
    queued,        // the one-slot line queue (generic_player)
    when_quiet,    // only while nothing sounds on the source
    gun,           // every second shot of all guns together is heard, starting with the second
    hit,           // the first call of each window of six
    keys,          // a click drawn from all but the list's last clip
    enemies_left,  // only while a soldier tagged "enemy_soldier" lives; otherwise ends the routines
    silent,        // nothing
};

// What follows a cue once it has been handled.
enum class Then {
    nothing,
    enemies_left_now,     // the enemies-left cue at once (the two lines overlap)
    enemies_left_later,   // the enemies-left cue again in 5 seconds
    under_attack_later,   // this under-attack cue again in 10 seconds, unless the mission has ended
    music_back,           // the music is ducked for the line and comes back after it
};

struct Cue {
    const char* name;  // the trigger message, as the game sends it
    std::size_t slot;  // the clips it draws from; no_slot for a silent cue
    Volume volume;
    Channel channel;
    Then then = Then::nothing;
};

inline constexpr std::array<Cue, 37> cue_table{{
    // Reminders and lines.
    {"play_mans_left", slot("mans_left"), at(1), Channel::enemies_left, Then::enemies_left_later},
    {"keyboard_sound_play", slot("keyboard_sound"), at(1), Channel::keys},
    {"play_reload", slot("reload_sound"), at(1), Channel::line},
    {"play_go_sound", slot("lets_go_sound"), at(1), Channel::line},
    {"enemy_die_play", slot("enemy_die_sound"), at(2), Channel::line, Then::enemies_left_now},
    {"underattack_play", slot("under_attack_sound"), at(3), Channel::line, Then::under_attack_later},
    {"play_looser", slot("looser"), at(3), Channel::line},
    {"play_mission_accomplished", slot("mission_accom"), at(3), Channel::line, Then::music_back},
    {"play_random_military_sound", slot("random_military_sound"), at(1), Channel::line},
    {"play_request_air_support", slot("request_air_support"), at(1), Channel::line},
    {"play_under_heavyfire", slot("under_heavy_fire"), at(1), Channel::line},
    {"play_generic_mission_fail", slot("generic_mission_fail"), at(3), Channel::line},
    {"play_wave_sound", slot("wave_sounds"), at(3), Channel::line},
    {"play_you_spotted", slot("you_are_spotted"), generic_volume, Channel::line},
    {"play_golden_shot", slot("golden_bullet"), generic_volume, Channel::when_quiet},
    {"play_head_shot", slot("head_shot"), at(1), Channel::line},
    {"play_spotted_sound", no_slot, at(1), Channel::silent},
    {"play_spwan_sound", no_slot, at(1), Channel::silent},
    {"play_kill_em_all", no_slot, at(1), Channel::silent},
    {"play_kill_them_all", no_slot, at(1), Channel::silent},
    // Lines through the one-slot queue.
    {"play_open_fire", slot("open_fire"), generic_volume, Channel::queued},
    {"play_youare_notforjob", slot("you_not_forjob"), generic_volume, Channel::queued},
    {"play_youare_notgood", slot("you_are_notgood"), generic_volume, Channel::queued},
    {"play_shoot_for_head", slot("shoot_for_head"), generic_volume, Channel::queued},
    {"play_try_again", slot("try_again"), generic_volume, Channel::queued},
    {"try_some_othertime", slot("try_some_time"), generic_volume, Channel::queued},
    // Battle noises.
    {"barrel_shot_sound", slot("barrel_blast"), at(1), Channel::line},
    {"building_blast_sound", slot("building_blast"), at(1), Channel::line},
    {"wood_hit_sound", slot("wood_hit"), at(1), Channel::line},
    {"play_fire_sound", slot("fire_sound"), between(0.5f, 0.8f), Channel::gun},
    {"play_heli_fire_sound", slot("heli_fire_sound"), at(1), Channel::gun},
    {"player_hit", slot("player_bullet_hit"), at(3), Channel::hit},
    {"play_blast_shot", slot("player_blast_hit"), at(1), Channel::line},
    {"play_enemy_hit_sound", slot("enemy_hit_sound"), at(1), Channel::line},
    // Cues that sound even with the sound setting off.
    {"play_PickUpItem_Sound", slot("pickupItem"), at(1), Channel::always},
    {"OnBossCaught", slot("Bossaught"), at(1), Channel::always},
    {"ObjectiveCompleteSound", slot("ObjectiveComplete"), at(1), Channel::always},
}};

// The cue of a trigger name; a misspelt name in a constant expression fails to compile.
constexpr const Cue* find_cue(std::string_view name) {
    for (const Cue& c : cue_table)
        if (name == c.name) return &c;
    if (std::is_constant_evaluated()) throw "no cue of that name";
    return nullptr;
}

}  // namespace voice
