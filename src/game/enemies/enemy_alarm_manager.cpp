/*
 * Keeps the alarm counters of the current mission in static fields and has the radio speak at
 * intervals of fired bullets. Counting and reading go through bring_into_mission() first, which
 * compares the scene serial with the stored one and zeroes both counters when they differ. Reading
 * the public fields directly skips that step and can still give the last mission's values. The
 * music flag is kept as a scene serial, so it lapses by itself when the scene changes.
 */
#include "game/enemies/enemy_alarm_manager.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/enemies/enemy_common.h"
#include "game/common/tags.h"

int enemy_alarm_manager::enemy_alarmed = 0;
int enemy_alarm_manager::bullets_count_enemy = 0;

namespace {
// The scene (mission) the counters and the music flag were last written in; a
// new mission starts them from zero even when no alarm manager resets them.
int counters_scene = 0;
int music_scene = 0;

void bring_into_mission() {
    const int scene = eng::world().scene_serial();
    if (counters_scene == scene) return;
    counters_scene = scene;
    enemy_alarm_manager::enemy_alarmed = 0;
    enemy_alarm_manager::bullets_count_enemy = 0;
}
}  // namespace

void enemy_alarm_manager::describe(eng::Describe<enemy_alarm_manager>& d) {
    d.method<&enemy_alarm_manager::check_for_sound>("check_for_sound");
}

void enemy_alarm_manager::start() { reset_counters(); }

void enemy_alarm_manager::reset_counters() {
    counters_scene = eng::world().scene_serial();
    enemy_alarmed = 0;
    bullets_count_enemy = 0;
}

void enemy_alarm_manager::check_for_sound() {
    bring_into_mission();
    // Besides keeping the radio quiet before the alarm, this stops the modulo below from dividing
    // by zero. With 3 soldiers alarmed the line plays at bullet counts 30, 60 and 90; a count of 0
    // passes the test too.
    if (enemy_alarmed <= 0) return;
    if (bullets_count_enemy % (10 * enemy_alarmed) != 0) return;
    static const eng::Name voice = tags::interactive_sound, line("play_mans_left");
    common::send_to_first_tagged(voice, line);
}

void enemy_alarm_manager::soldier_opened_fire() {
    bring_into_mission();
    ++enemy_alarmed;
}

void enemy_alarm_manager::soldier_down() {
    bring_into_mission();
    enemy_alarmed = std::max(0, enemy_alarmed - 1);
}

void enemy_alarm_manager::bullet_fired() {
    bring_into_mission();
    ++bullets_count_enemy;
}

int enemy_alarm_manager::alarmed() {
    bring_into_mission();
    return enemy_alarmed;
}

int enemy_alarm_manager::bullets() {
    bring_into_mission();
    return bullets_count_enemy;
}

namespace mission_alarm {

// Serial 0 stands for "never noted", so the flag reads false after the statics are reset.
bool music_alarmed() { return music_scene != 0 && music_scene == eng::world().scene_serial(); }

void note_music_alarmed() { music_scene = eng::world().scene_serial(); }

}  // namespace mission_alarm

MM_COMPONENT(enemy_alarm_manager)

static void reset_enemy_alarm_statics() {
    enemy_alarm_manager::enemy_alarmed = 0;
    enemy_alarm_manager::bullets_count_enemy = 0;
    counters_scene = 0;
    music_scene = 0;
}
MM_STATICS(reset_enemy_alarm_statics)
