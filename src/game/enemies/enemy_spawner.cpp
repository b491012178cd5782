/*
 * Sends a mission's helicopters and humvees in waves and sets how many rockets the player gets for
 * them. awake settles the mission number and the rocket budget, and start adds the vehicles
 * already placed and collects the start points. From then on update waits until few enough enemies
 * are left, lets one frame pass, sends a wave and waits again. Each wave brings at most one
 * vehicle of each kind, until the last one brings all that remain of both quotas.
 */
#include "game/enemies/enemy_spawner.h"

#include <string>
#include <utility>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/enemies/enemy_common.h"
#include "game/common/array_start_pos.h"
#include "game/common/hud_link.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/state/stored_keys.h"

int enemy_spawner::max_rockets = 0;

namespace {

// Tables are indexed by the mission number itself, so missions 1 to 5 need six entries, with entry
// 0 as filler.
bool inside(const std::vector<int>& v, int index) { return index >= 0 && index < static_cast<int>(v.size()); }

// The start points on the object with the tag: its vehicle_start_points, else its children.
std::vector<eng::ObjectRef> start_points(const char* tag) {
    std::vector<eng::ObjectRef> points;
    eng::GameObject* holder = enemies::tagged(eng::Name(tag));
    if (!holder) return points;
    // The list is taken as it stands, empty entries included; send_vehicle copes with those.
    if (const vehicle_start_points* list = holder->get_component<vehicle_start_points>()) return list->trasn;
    for (int i = 0; i < holder->transform().child_count(); ++i)
        points.push_back(holder->transform().child(i)->ref());
    return points;
}

int random_start(const std::vector<eng::ObjectRef>& points) {
    // The upper bound is excluded: three points give 0, 1 or 2. With no points the result is of no
    // use, and send_vehicle checks it before indexing.
    return eng::random_range(0, static_cast<int>(points.size()));
}
}  // namespace

void vehicle_start_points::describe(eng::Describe<vehicle_start_points>& d) {
    d.field("trasn", &vehicle_start_points::trasn);
}

void enemy_spawner::describe(eng::Describe<enemy_spawner>& d) {
    d.field("number_of_waves", &enemy_spawner::number_of_waves);
    d.field("number_of_helis", &enemy_spawner::number_of_helis);
    d.field("number_of_humvees", &enemy_spawner::number_of_humvees);
    d.field("max_number_of_waves", &enemy_spawner::max_number_of_waves);
    d.field("min_enemies", &enemy_spawner::min_enemies);
    d.field("heli_prefab", &enemy_spawner::heli_prefab);
    d.field("humvee_prefab", &enemy_spawner::humvee_prefab);
}

void enemy_spawner::awake() {
    // Mission number 0 is played as mission 1.
    level_no = run::level_no == 0 ? 1 : run::level_no;
    warn_of_short_tables();
    set_rocket_budget();
}

// The per-mission tables are mission content and may be shorter than the campaigns: one line
// names what is missing, and each table then falls back on its default below.
void enemy_spawner::warn_of_short_tables() const {
    std::string missing;
    const std::pair<const char*, const std::vector<int>*> tables[] = {
        {"number_of_waves", &number_of_waves}, {"number_of_helis", &number_of_helis},
        {"number_of_humvees", &number_of_humvees}, {"max_number_of_waves", &max_number_of_waves}};
    // Collects the names as a list with commas, so two short tables read "number_of_waves,
    // number_of_helis".
    for (const auto& [name, table] : tables)
        if (!inside(*table, level_no)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (missing.empty()) return;
    // Without both vehicle quotas the rocket budget is a guess: that keeps the old line's words.
    const bool budget_guessed = !inside(number_of_helis, level_no) || !inside(number_of_humvees, level_no);
    eng::log_warning(std::string(budget_guessed ? "problem is with the level number and array in enemy_spawner"
                                                : "enemy_spawner") +
                     ": " + game_object().name() +
                     " has no entry for mission " + std::to_string(level_no) + " in " + missing +
                     "; the defaults stand in (no vehicles of a missing quota, " + std::to_string(fallback_rockets) +
                     " rockets, every vehicle with the first wave)");
}

// The mission's vehicles are what the rockets are for; rockets saved from earlier missions come on top.
void enemy_spawner::set_rocket_budget() {
    // Both quotas must be present; with only one of them the fallback number is used instead of
    // half a sum.
    if (inside(number_of_helis, level_no) && inside(number_of_humvees, level_no)) {
        max_rockets = number_of_helis[level_no] + number_of_humvees[level_no];
    } else {
        max_rockets = fallback_rockets;  // said by warn_of_short_tables()
    }
    eng::Store& store = eng::store();
    // The default must be in the store before the saved count is read below.
    keys::write_default(store, keys::saved_missiles);
    eng::GameObject* hud = enemies::tagged(tags::ingamegui);
    // The HUD is given the mission's own rockets here, before the saved ones are added to the
    // total.
    if (!hud_link::set_total_level_rockets(hud, max_rockets)) eng::log_warning("enemy spawner::: issue in finding ingamegui script");
    // Two helicopters and three humvees give 5; with 4 saved rockets the total becomes 9.
    max_rockets += keys::get(store, keys::saved_missiles);
    run::mission_rockets = max_rockets;
}

void enemy_spawner::start() {
    can_gen_enemies = false;
    // Enemy vehicles the mission places itself (a hovering gunship) need their rockets as
    // much as the ones sent later: without them the mission could not be won with its own.
    run::mission_rockets += eng::world().count_with_tag(tags::enemy);
    eng::GameObject* env = enemies::tagged(tags::env);
    // Without the env object or its component the reference stays empty and max_start_pos becomes
    // 0.
    start_positions_script = eng::Ref<array_start_pos>(env ? env->get_component<array_start_pos>() : nullptr);
    max_start_pos = start_positions_script ? static_cast<int>(start_positions_script->array_enemy_pos.size()) : 0;
    heli_start_pos = start_points("heli_spawn_pos");
    start_pos_script = start_points("humvee_spawn_pos");
    // Only the first start point is random. Later vehicles take the points that follow in order.
    ran_heli_start_pos = random_start(heli_start_pos);
    humvee_rand_pos = random_start(start_pos_script);
    if (inside(number_of_waves, level_no)) {
        max_waves = number_of_waves[level_no];
    } else {
        // With 0 the test in send_wave already holds at wave 1, so the loops there send
        // everything.
        max_waves = 0;  // every vehicle comes with the first wave
    }
    current_wave = 0;
    if (inside(max_number_of_waves, level_no) && level_no > 0) {
        max_of_wave = max_number_of_waves[level_no];
    } else {
        max_of_wave = eng::random_range(10, 15);
    }
}

void enemy_spawner::update() {
    if (!can_gen_enemies) {
        wait_for_wave();
    } else if (wave_active) {
        wave_active = false;
        // The test for zero keeps the remainder from dividing by an empty list of positions.
        start_rand = max_start_pos > 0 ? (start_rand + 1) % max_start_pos : 0;
    } else {
        send_wave();
    }
}

void enemy_spawner::wait_for_wave() {
    // Counts frames, not seconds, and stops at the limit, so only the first wave waits for it.
    if (counter < first_check_frame) ++counter;
    if (counter < first_check_frame) return;
    eng::World& w = eng::world();
    // Both counts must have fallen to min_enemies or below. With a minimum of 2, two soldiers and
    // two vehicles let the wave come, while three of either hold it back.
    if (w.count_with_tag(tags::enemy_soldier) > min_enemies || w.count_with_tag(tags::enemy) > min_enemies)
        return;
    wave_active = true;
    can_gen_enemies = true;
    start_rand = 0;
}

int enemy_spawner::quota(const std::vector<int>& per_mission) const {
    // A missing entry means no vehicles of that kind.
    return inside(per_mission, level_no) ? per_mission[level_no] : 0;
}

void enemy_spawner::send_wave() {
    static const eng::Name heli_id("my_spawn_id"), humvee_id("set_spawn_id");
    // Puts update back to waiting, so the next wave again needs the enemy counts to fall.
    can_gen_enemies = false;
    ++current_wave;
    const int helis = quota(number_of_helis), humvees = quota(number_of_humvees);
    if (heli_generated < helis) {
        send_vehicle(heli_prefab, heli_start_pos, ran_heli_start_pos, heli_id);
        // Counted even if nothing was spawned, for example with an empty prefab. Otherwise the
        // last-wave loops would never end and owes_vehicles would stay true.
        ++heli_generated;
    }
    if (humvee_generated < humvees) {
        send_vehicle(humvee_prefab, start_pos_script, humvee_rand_pos, humvee_id);
        ++humvee_generated;
    }
    // With 5 helicopters and 3 waves, waves one and two bring one each, and wave three brings its
    // one and then the remaining two.
    if (current_wave < max_waves) return;
    for (; heli_generated < helis; ++heli_generated) send_vehicle(heli_prefab, heli_start_pos, ran_heli_start_pos, heli_id);
    for (; humvee_generated < humvees; ++humvee_generated)
        send_vehicle(humvee_prefab, start_pos_script, humvee_rand_pos, humvee_id);
}

bool enemy_spawner::owes_vehicles() const {
    // Compares vehicles sent with vehicles due; whether those already sent still live plays no
    // part.
    return heli_generated < quota(number_of_helis) || humvee_generated < quota(number_of_humvees);
}

bool enemy_spawner::vehicles_still_to_come() {
    std::vector<enemy_spawner*> spawners;
    eng::world().find_objects_of_type(spawners);
    // A spawner that is disabled or inactive is passed over, so what it still owes does not count
    // as coming.
    for (const enemy_spawner* s : spawners)
        if (s->enabled() && s->game_object().active_in_hierarchy() && s->owes_vehicles()) return true;
    return false;
}

void enemy_spawner::send_vehicle(const eng::PrefabRef& prefab, const std::vector<eng::ObjectRef>& points,
                                 int& next_point, eng::Name id_message) {
    if (!prefab) return;
    const int n = static_cast<int>(points.size());
    // Null covers an empty list, an index outside it and an entry whose object is gone; the
    // vehicle then starts at the spawner.
    const eng::GameObject* point = n > 0 && next_point >= 0 && next_point < n ? points[next_point].get() : nullptr;
    if (!point)
        eng::log_warning("enemy_spawner on " + game_object().name() + ": no start point " +
                         std::to_string(next_point) + " for a vehicle; it starts at the spawner");
    const eng::Vec3 at = point ? point->transform().position() : transform().position();
    // The vehicle is told the index of its own start point, so the message must go out before the
    // index advances.
    if (eng::GameObject* vehicle = enemies::spawn_at(prefab, at)) vehicle->send_message(id_message, next_point);
    // Wraps round at the end: with three points, 2 is followed by 0. Vehicles beyond the number of
    // points therefore share them.
    next_point = n > 0 ? (next_point + 1) % n : 0;
}

MM_COMPONENT(vehicle_start_points)
MM_COMPONENT(enemy_spawner)

static void reset_enemy_spawner_statics() { enemy_spawner::max_rockets = 0; }
// max_rockets is static and outlives any single spawner, so it needs a reset of its own.
MM_STATICS(reset_enemy_spawner_statics)
