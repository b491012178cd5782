/*
 * Runs one spawning routine per manager: Spawn waits, then spawn_one creates a soldier and gives
 * its AIBehaviour the position distributors and cover. isSpawn and counter_for_enemies steer the
 * loop, and a negative startTime keeps it off. unlimited_spwan starts the whole count over with a
 * new routine. The static at the end gives Wave_manager a question to ask of the spawners,
 * answered by has_soldiers_to_produce.
 */
#include "game/ai_kit/ai_spawn_manager.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/ai_kit/ai_behaviour.h"
#include "game/ai_kit/extension.h"
#include "game/enemies/kit_position_distributors.h"
#include "game/enemies/wave_manager.h"

namespace Korvane {

void AISpawnManager::describe(eng::Describe<AISpawnManager>& d) {
    d.field("AI", &AISpawnManager::AI);
    d.field("my_cover", &AISpawnManager::my_cover);
    d.field("how_much_enemies", &AISpawnManager::how_much_enemies);
    d.field("shape", &AISpawnManager::shape);
    d.field("radius", &AISpawnManager::radius);
    d.field("lenght", &AISpawnManager::lenght);
    d.field("weight", &AISpawnManager::weight);
    d.field("rotation", &AISpawnManager::rotation);
    d.field("interval", &AISpawnManager::interval);
    d.field("startTime", &AISpawnManager::startTime);
    d.field("patrolling_distributor", &AISpawnManager::patrolling_distributor);
    d.field("attacking_disttributor", &AISpawnManager::attacking_disttributor);
    d.field("patrolPoint", &AISpawnManager::patrolPoint);
    d.method<&AISpawnManager::unlimited_spwan>("unlimited_spwan");
    d.method<&AISpawnManager::alert_them_enemies>("alert_them_enemies");
}

// Set here as well as in start(), so has_soldiers_to_produce() answers correctly in between;
// start() works it out again in case startTime has changed.
void AISpawnManager::awake() { isSpawn = startTime >= 0.0f; }

void AISpawnManager::start() {
    isSpawn = startTime >= 0.0f;
    spawning_ = start_routine(Spawn(interval));
}

bool AISpawnManager::has_soldiers_to_produce() const {
    // With how_much_enemies at 0 the count is never reached, so such a spawner answers true for as
    // long as it is enabled, switched on and has a template.
    return is_active_and_enabled() && isSpawn && AI && !count_reached();
}

eng::Routine AISpawnManager::Spawn(float wait) {
    // With an interval of 2 and a limit of 3, soldiers come at about 2, 4 and 6 seconds, and the
    // loop then ends without another wait.
    while (isSpawn && !count_reached()) {
        co_await eng::wait_seconds(wait);
        // Spawning may have been switched off during the wait.
        if (!isSpawn) break;
        spawn_one();
    }
}

eng::Vec3 AISpawnManager::spawn_point() const {
    const eng::Vec3 c = transform().position();
    if (shape == SpawnShape::Circle) return Extension::RandomPositionInCircle(c, radius);
    // lenght runs along z and weight along x. The rectangle stays aligned to the world axes, as
    // rotation turns only the soldier.
    return Extension::RandomPositionInRectangle(c, lenght, weight);
}

void AISpawnManager::spawn_one() {
    if (!AI) {
        eng::log_warning("AISpawnManager on " + game_object().name() + ": no soldier template; spawning stops");
        // Ends the loop in Spawn, so the warning is not repeated at every interval.
        isSpawn = false;
        return;
    }
    eng::GameObject* soldier = eng::world().instantiate(AI, spawn_point(), eng::euler(rotation));
    // Counted before the null check, so failed attempts also use up the limit and cannot keep a
    // limited spawner running forever.
    ++counter_for_enemies;
    if (!soldier) return;
    // Before the soldier's first frame, where it asks for its first wander position.
    if (AIBehaviour* b = soldier->get_component<AIBehaviour>()) {
        b->wandering_pos_distributor_ref = patrolling_distributor;
        b->attackin_pos_distributor = attacking_disttributor;
        b->my_cover = my_cover;
    }
}

void AISpawnManager::unlimited_spwan() {
    counter_for_enemies = 0;
    isSpawn = startTime >= 0.0f;
    if (wandering_pos_distributor* w = patrolling_distributor.get()) w->MakeAwakeRunAgain();
    if (attacking_pos_distributor* a = attacking_disttributor.get()) a->MakeAwakeRunAgain();
    is_not_first_time = true;
    // The old routine may still be waiting; left running, it would share the counter with the new
    // one and soldiers would come from both.
    if (spawning_) stop_routine(spawning_);
    spawning_ = start_routine(Spawn(interval));
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::AISpawnManager, "AISpawnManager")

// The waves wait while a kit spawner still has soldiers to produce.
[[maybe_unused]] static const bool waves_know_the_kit = [] {
    // Spawners are looked up on each call, so none has to register or sign off. The first one with
    // soldiers left settles the answer.
    Wave_manager::others_producing = [] {
        static std::vector<Korvane::AISpawnManager*> spawners;  // kept: asked every frame by the bot
        eng::world().find_objects_of_type(spawners);
        for (const Korvane::AISpawnManager* s : spawners)
            if (s->has_soldiers_to_produce()) return true;
        return false;
    };
    // The value only gives the static something to hold; initialising it is what installs the
    // callback.
    return true;
}();
