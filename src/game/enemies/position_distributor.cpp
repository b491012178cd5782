/*
 * Hands shared places to cover-seeking soldiers so that two of them do not hold the same one. Both
 * components pass their list, their locks and the index the soldier holds to reserve, then give
 * the drawn place back to the soldier through its setter. Awake clears the locks, so earlier
 * reservations are lost if it runs again.
 */
#include "game/enemies/position_distributor.h"

#include "engine/describe.h"
#include "game/enemies/cover_seeking_movement.h"

namespace {

// Draws a free place, frees the requester's old one and locks the new one.
std::optional<int> reserve(enemies::place_locks& locks, const std::vector<eng::ObjectRef>& places, int held,
                           bool& warned, const char* kind, const eng::GameObject& on) {
    // Places added since awake need a flag, because lock ignores an index without one.
    locks.fit(places.size());
    const std::optional<int> drawn = locks.draw_free(places);
    if (!drawn) {
        if (!warned) enemies::warn_no_place(warned, std::string(kind) + " on " + on.name(), places.size());
        return std::nullopt;
    }
    // Freed only after a successful draw: the held place is not drawn again while locked, and a
    // failed draw leaves it reserved. Holding 1 with 0 taken out of three, the soldier gets 2 and
    // 1 becomes free. A held index of -1 is ignored.
    locks.unlock(held);
    locks.lock(*drawn);
    return drawn;
}

}  // namespace

void position_distributor::describe(eng::Describe<position_distributor>& d) {
    d.field("wandering_pos", &position_distributor::wandering_pos);
}

void position_distributor::awake() { locks.clear_all(wandering_pos.size()); }

void position_distributor::get_random_position(cover_seeking_movement* move_script, int recieve) {
    const std::optional<int> index =
        reserve(locks, wandering_pos, recieve, warned_, "position_distributor", game_object());
    if (!index) return;
    counter_wand = *index;
    if (move_script) move_script->set_next_firing_pos(wandering_pos[*index].get(), *index);
}

void dest_positions::describe(eng::Describe<dest_positions>& d) {
    d.field("dest_pos", &dest_positions::dest_pos);
    d.field("array_class_of_trans", &dest_positions::patrol_path_set);
}

void dest_positions::awake() { locks.clear_all(dest_pos.size()); }

void dest_positions::get_random_position_for_firing(cover_seeking_movement* movement_script, int recieve) {
    const std::optional<int> index =
        reserve(locks, dest_pos, recieve, warned_, "dest_positions", game_object());
    if (!index) return;
    counter_fired = *index;
    if (movement_script) movement_script->set_next_firing_pos_for_firing(dest_pos[*index].get(), *index);
}

const std::vector<eng::ObjectRef>* dest_positions::attack_positions(int spawn_id, const char* who) const {
    // Inside this class patrol_path_set means the member list, not the component of that name.
    return enemies::list_of(patrol_path_set, spawn_id, who, "attack positions");
}

MM_COMPONENT(position_distributor)
MM_COMPONENT(dest_positions)
