/*
 * Records what each soldier is doing, stops them all, and later restarts only the recorded
 * activity. The caller owns the list that links the two halves: freeze_soldiers replaces its
 * contents, and thaw_soldiers empties it, so a second thaw does nothing.
 */
#include "game/weapons/golden/soldier_freeze.h"

#include "engine/nav/nav_agent.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/enemies/patrol_movement.h"
#include "game/common/tags.h"

namespace golden {
namespace {

const eng::Name soldier_tag = tags::enemy_soldier;

// Gives null for a disabled part as well as a missing one, so a part switched off during the
// freeze is not set going by resume.
template <class T>
T* working_part(eng::GameObject& o) {
    T* part = o.get_component<T>();
    return part && part->is_active_and_enabled() ? part : nullptr;
}

frozen_soldier note(eng::GameObject& o) {
    frozen_soldier f;
    f.soldier = o.ref();
    if (ground_patrol_movement* patrol = working_part<ground_patrol_movement>(o)) f.was_patrolling = patrol->is_normal_moving;
    if (ground_soldier_attack* attack = working_part<ground_soldier_attack>(o)) f.was_running = attack->is_running;
    if (eng::NavMeshAgent* agent = working_part<eng::NavMeshAgent>(o)) {
        // An agent that has a path but was already stopped counts as not moving, so the thaw
        // leaves it stopped.
        f.agent_was_moving = agent->has_path() && !agent->is_stopped();
        f.agent_destination = agent->destination();
    }
    return f;
}

void resume(eng::GameObject& o, const frozen_soldier& f) {
    if (ground_patrol_movement* patrol = working_part<ground_patrol_movement>(o); patrol && f.was_patrolling)
        patrol->is_normal_moving = true;
    if (ground_soldier_attack* attack = working_part<ground_soldier_attack>(o); attack && f.was_running)
        attack->is_running = true;
    if (eng::NavMeshAgent* agent = working_part<eng::NavMeshAgent>(o); agent && f.agent_was_moving) {
        // The destination is given again first, so resuming does not depend on the old path having
        // outlasted the stop.
        agent->set_destination(f.agent_destination);
        agent->resume();
    }
}

}  // namespace

void freeze_soldiers(std::vector<frozen_soldier>& out) {
    std::vector<eng::ObjectRef> soldiers;
    eng::world().find_all_with_tag(soldier_tag, soldiers);
    out.clear();
    for (const eng::ObjectRef& ref : soldiers)
        if (eng::GameObject* o = ref.get()) out.push_back(note(*o));
    // A second pass, so no soldier's reaction to the message can change what is noted about
    // another.
    for (const eng::ObjectRef& ref : soldiers)
        if (eng::GameObject* o = ref.get()) o->send_message(msg::golden_shot_stop_navmesh_agent);
}

void thaw_soldiers(std::vector<frozen_soldier>& frozen) {
    for (const frozen_soldier& f : frozen) {
        eng::GameObject* o = f.soldier.get();
        if (o && o->compare_tag(soldier_tag)) resume(*o, f);
    }
    frozen.clear();
}

}  // namespace golden
