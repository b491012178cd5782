// The kit soldiers' shared places: wander positions and attack positions, each
// handed out as the first free one in order. A requester implements
// kit_position_user; the attack allocator serves only living requesters but
// locks the place either way.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/enemies/place_locks.h"

namespace eng {
template <class T>
class Describe;
}

class kit_position_user {
public:
    virtual ~kit_position_user() = default;
    virtual void next_position_is(eng::GameObject* position, int index) {}
    virtual void next_attacking_position_is(eng::GameObject* position, int index) {}
    virtual bool is_alive_for_positions() const { return true; }
};

class wandering_pos_distributor : public eng::Component {
public:
    static void describe(eng::Describe<wandering_pos_distributor>& d);
    void awake() override;
    void give_me_position(kit_position_user* requester);
    void free_the_position(int index) { locking_and_unlocking_container.unlock(index); }
    void MakeAwakeRunAgain();
    bool is_locked(int index) const { return locking_and_unlocking_container.locked(index); }

    std::vector<eng::ObjectRef> positions_to_wandering;
    enemies::place_locks locking_and_unlocking_container;
};

class attacking_pos_distributor : public eng::Component {
public:
    static void describe(eng::Describe<attacking_pos_distributor>& d);
    void awake() override;
    void give_me_position(kit_position_user* requester);
    void free_the_position(int index) { locking_and_unlocking_container.unlock(index); }
    void MakeAwakeRunAgain();
    bool is_locked(int index) const { return locking_and_unlocking_container.locked(index); }

    std::vector<eng::ObjectRef> positions_to_attacking;
    enemies::place_locks locking_and_unlocking_container;
};
