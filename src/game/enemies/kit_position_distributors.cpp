/*
 * Hands out places from two separate lists, one for wandering and one for attacking, each with its
 * own locks. A request takes the first free index, passes the position and index to the requester
 * through a callback, then locks it. The requester keeps the index, since free_the_position needs
 * it to release the place.
 */
#include "game/enemies/kit_position_distributors.h"

#include "engine/describe.h"

void wandering_pos_distributor::describe(eng::Describe<wandering_pos_distributor>& d) {
    d.field("positions_to_wandering", &wandering_pos_distributor::positions_to_wandering);
    d.method<&wandering_pos_distributor::free_the_position>("free_the_position");
    d.method<&wandering_pos_distributor::MakeAwakeRunAgain>("MakeAwakeRunAgain");
}

void wandering_pos_distributor::awake() { MakeAwakeRunAgain(); }

void wandering_pos_distributor::MakeAwakeRunAgain() {
    locking_and_unlocking_container.clear_all(positions_to_wandering.size());
}

void wandering_pos_distributor::give_me_position(kit_position_user* requester) {
    // The locks get the list's present size before each search, as the public list may have
    // changed since awake.
    locking_and_unlocking_container.fit(positions_to_wandering.size());
    const std::optional<int> index = locking_and_unlocking_container.first_free(positions_to_wandering);
    // With no free place the requester gets no callback, so it must manage without an answer.
    if (!index) return;
    // The lock follows the callback, so next_position_is must not request or free a place itself.
    // A null requester still uses one up.
    if (requester) requester->next_position_is(positions_to_wandering[*index].get(), *index);
    locking_and_unlocking_container.lock(*index);
}

void attacking_pos_distributor::describe(eng::Describe<attacking_pos_distributor>& d) {
    d.field("positions_to_attacking", &attacking_pos_distributor::positions_to_attacking);
    d.method<&attacking_pos_distributor::free_the_position>("free_the_position");
    d.method<&attacking_pos_distributor::MakeAwakeRunAgain>("MakeAwakeRunAgain");
}

void attacking_pos_distributor::awake() { MakeAwakeRunAgain(); }

// Drops every attack lock, including those of soldiers still using their places.
void attacking_pos_distributor::MakeAwakeRunAgain() {
    locking_and_unlocking_container.clear_all(positions_to_attacking.size());
}

void attacking_pos_distributor::give_me_position(kit_position_user* requester) {
    locking_and_unlocking_container.fit(positions_to_attacking.size());
    const std::optional<int> index = locking_and_unlocking_container.first_free(positions_to_attacking);
    if (!index) return;
    // The place is taken even when the requester is no longer alive to use it.
    if (requester && requester->is_alive_for_positions())
        requester->next_attacking_position_is(positions_to_attacking[*index].get(), *index);
    locking_and_unlocking_container.lock(*index);
}

MM_COMPONENT(wandering_pos_distributor)
MM_COMPONENT(attacking_pos_distributor)
