// The shared places of cover-seeking soldiers: wander points ("dest_wand") and
// firing positions ("dest_pos", which also keeps the attack lists per spawn
// number), handed out at random among the free ones, the old place freed at once.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/enemies/patrol_paths.h"
#include "game/enemies/place_locks.h"

namespace eng {
template <class T>
class Describe;
}
class cover_seeking_movement;

class position_distributor : public eng::Component {
public:
    static void describe(eng::Describe<position_distributor>& d);
    void awake() override;

    // Hands a wander point to the soldier (set_next_firing_pos); when none is
    // free the soldier keeps the one it holds.
    void get_random_position(cover_seeking_movement* move_script, int recieve);
    void release(int index) { locks.unlock(index); }
    bool is_locked(int index) const { return locks.locked(index); }

    std::vector<eng::ObjectRef> wandering_pos;
    enemies::place_locks locks;  // pos_free_lock_wand
    int counter_wand = -1;

private:
    bool warned_ = false;
};

class dest_positions : public eng::Component {
public:
    static void describe(eng::Describe<dest_positions>& d);
    void awake() override;

    // Hands a firing position to the soldier (set_next_firing_pos_for_firing);
    // when none is free the soldier keeps the one it holds.
    void get_random_position_for_firing(cover_seeking_movement* movement_script, int recieve);
    void release(int index) { locks.unlock(index); }
    bool is_locked(int index) const { return locks.locked(index); }
    // The attack positions of a spawn number; null (with a log line) when there are none.
    const std::vector<eng::ObjectRef>* attack_positions(int spawn_id, const char* who) const;

    std::vector<eng::ObjectRef> dest_pos;
    std::vector<patrol_path> patrol_path_set;
    enemies::place_locks locks;  // pos_free_lock_fired
    int counter_fired = -1;

private:
    bool warned_ = false;
};
