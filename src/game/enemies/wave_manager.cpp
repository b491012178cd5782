/*
 * Places the towers at the start, then switches on the waiting waves in list order. wave_count is
 * the index of the next wave and is shared by two routes: enable_next_wave, which CheckForWaves
 * calls once the field is clear, and show_enemy, which makes no such check. Asking
 * enable_next_wave for a wave past the end of the list reports success instead. The win is then
 * announced at once, or left waiting for update to announce when no living soldier holds it back.
 */
#include "game/enemies/wave_manager.h"

#include <algorithm>

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/enemy_spawner.h"
#include "game/common/array_start_pos.h"
#include "game/common/living_soldiers.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

namespace {
const eng::Name enemy_tag = tags::enemy;
const eng::Name hud_tag = tags::ingamegui;
const eng::Name voice_tag = tags::interactive_sound;

// With no function filled in, nothing else counts as producing, so waves work without the kit.
bool a_kit_spawner_is_producing() { return Wave_manager::others_producing && Wave_manager::others_producing(); }
}  // namespace

void Wave_manager::describe(eng::Describe<Wave_manager>& d) {
    d.field("wave", &Wave_manager::wave);
    d.field("tower", &Wave_manager::tower);
    d.field("tower_pos", &Wave_manager::tower_pos);
    d.field("wave_count", &Wave_manager::wave_count);
    d.field("count", &Wave_manager::count);
    d.field("have_wave", &Wave_manager::have_wave);
    d.field("is_survival_level", &Wave_manager::is_survival_level);
    d.field("is_wave_level", &Wave_manager::is_wave_level);
    d.method<&Wave_manager::enable_next_wave>(msg::enable_next_wave);
    d.method<&Wave_manager::CheckForWaves>(msg::CheckForWaves);
    d.method<&Wave_manager::show_enemy>(msg::show_enemy);
}

void Wave_manager::start() {
    place_towers();
    player = eng::ObjectRef(enemies::tagged(tags::player));
}

// The towers take consecutive places, starting from a random one and wrapping.
void Wave_manager::place_towers() {
    const int places = static_cast<int>(tower_pos.size());
    if (places == 0) return;
    // With three places and a start of 2, the towers go to places 2, 0 and 1. More towers than
    // places means some share one.
    int i = eng::random_range(0, places);
    for (const eng::PrefabRef& t : tower) {
        // An unset tower uses up no place, whereas an empty place below uses up its tower.
        if (!t) continue;
        if (eng::GameObject* place = tower_pos[i].get())
            eng::world().instantiate(t, place->transform().position(), place->transform().rotation());
        else
            eng::log_warning("Wave_manager on " + game_object().name() + ": tower place " + std::to_string(i) +
                             " is empty; that tower is not placed");
        i = (i + 1) % places;
    }
}

void Wave_manager::enable_next_wave() {
    if (wave_count >= static_cast<int>(wave.size())) {
        report_success();
        return;
    }
    eng::GameObject* next = wave[wave_count].get();
    if (!next || !have_wave) return;  // an empty entry ends the sequence there
    next->set_active(true);
    // count rises only here, while show_enemy raises wave_count alone. After one show_enemy and
    // one call here wave_count is 2 but count is 1, so the radio line is not yet sent.
    ++count;
    ++wave_count;
    if (count > 1) common::send_to_first_tagged(voice_tag, msg::play_wave_sound);
}

// After the last wave the mission is won only when nobody is left to shoot the player: the
// game's own soldiers (patrols, towers, paratroopers) end no wave, so the win may have to wait.
void Wave_manager::report_success() {
    if (win_is_due(common::soldiers_alive(), environment_is_static())) {
        announce_win();
        return;
    }
    // This can run again while the win is waiting, so the flag keeps the log to one line.
    if (!win_waiting) eng::log_info("Wave_manager: the last wave is done; the win waits for the soldiers still alive");
    win_waiting = true;
    win_check_counter_ = 0;
}

void Wave_manager::announce_win() {
    win_waiting = false;
    common::send_to_first_tagged(hud_tag, msg::Mission_Success);
    run::waves_completed = true;
}

void Wave_manager::update() {
    // The counter moves only while a win is waiting, because the first test ends the condition
    // otherwise. The soldiers are then counted on every sixth frame, not on each one.
    if (!win_waiting || ++win_check_counter_ < win_check_frames) return;
    win_check_counter_ = 0;
    if (win_is_due(common::soldiers_alive(), environment_is_static())) announce_win();
}

bool Wave_manager::environment_is_static() const {
    const array_start_pos* descriptor = get_component<array_start_pos>();
    return descriptor && descriptor->is_static;
}

bool Wave_manager::win_is_due(int soldiers_alive, bool environment_is_static) {
    // A static environment wins at once, whatever the number of soldiers alive.
    return environment_is_static || soldiers_alive <= 0;
}

// Tests four things: both enemy tags, the kit's spawners and the vehicles still owed. Objects not
// yet spawned carry no tag, so counting tags alone would let the next wave start too early.
bool Wave_manager::field_is_clear() {
    eng::World& w = eng::world();
    // Vehicles the spawner still owes come when the soldiers are down: the field is not clear before.
    return w.count_with_tag(tags::ai) == 0 && w.count_with_tag(enemy_tag) == 0 && !a_kit_spawner_is_producing() &&
           !enemy_spawner::vehicles_still_to_come();
}

bool Wave_manager::enemies_still_to_come() {
    if (a_kit_spawner_is_producing()) return true;
    const Wave_manager* waves = eng::world().find_object_of_type<Wave_manager>();
    if (!waves) return false;
    // Starts at the next wave to come, with a negative wave_count taken as 0, since the cast to an
    // unsigned index would turn it into a huge number.
    for (std::size_t i = static_cast<std::size_t>(std::max(waves->wave_count, 0)); i < waves->wave.size(); ++i)
        if (waves->wave[i]) return true;
    return false;
}

void Wave_manager::CheckForWaves() {
    if (field_is_clear()) enable_next_wave();
}

void Wave_manager::show_enemy() {
    // The range is tested before the list is read, so a call after the last wave gets null and
    // changes nothing.
    eng::GameObject* next = wave_count >= 0 && wave_count < static_cast<int>(wave.size()) ? wave[wave_count].get() : nullptr;
    if (!next) {
        // A route follower goes on looping after every wave is out; only a hole in the list is a fault.
        if (wave_count >= 0 && wave_count < static_cast<int>(wave.size()))
            eng::log_warning("Wave_manager on " + game_object().name() + ": show_enemy has no wave " +
                             std::to_string(wave_count) + " to show");
        return;
    }
    next->set_active(true);
    // Opens enable_next_wave, which switches no wave on while this flag is false.
    have_wave = true;
    ++wave_count;
}

MM_COMPONENT(Wave_manager)
