// Shared places: random wander points and firing positions that are never
// handed to two soldiers, the requester's old place freed in the same step;
// the mends (a full or empty container answers none, a dead soldier's places
// are freed); and the kit allocators that hand out the first free place.
#include <gtest/gtest.h>

#include <set>

#include "game/enemies/enemy_damage.h"
#include "game/enemies/cover_seeking_movement.h"
#include "game/enemies/kit_position_distributors.h"
#include "game/enemies/position_distributor.h"
#include "enemy_fixture.h"

namespace {

// Places as plain objects, and soldiers that only receive them (never started).
struct Places : ::testing::Test {
    // The runner must be declared before the world reference, because members are initialised in
    // order and the reference is taken from it.
    eng::Runner r;
    eng::World& w = r.world();

    std::vector<eng::ObjectRef> points(int n) {
        std::vector<eng::ObjectRef> out;
        for (int i = 0; i < n; ++i) out.push_back(w.create_object("Point" + std::to_string(i)).ref());
        return out;
    }
    template <class T>
    T& allocator() {
        // The object is created dormant so that a test can fill the list of places before wake()
        // lets the allocator start.
        return w.create_dormant("Allocator", nullptr).add_component<T>();
    }
    // These soldiers are never woken, so the only requests are the ones a test makes in their
    // name.
    cover_seeking_movement& soldier() {
        eng::GameObject& o = w.create_dormant("Soldier", nullptr);
        return o.add_component<cover_seeking_movement>();
    }
    template <class T>
    void wake(T& c) {
        w.wake(c.game_object());
    }
};

TEST_F(Places, AWanderPointIsNeverTheOneHeldAndAFreedOneComesBack) {
    auto& d = allocator<position_distributor>();
    d.wandering_pos = points(3);
    wake(d);
    cover_seeking_movement& s = soldier();
    std::set<int> seen;
    // -1 stands for "no place", both for a soldier that holds none and as the argument of a first
    // request.
    int held = -1;
    for (int i = 0; i < 60; ++i) {
        // The second argument is the place the soldier gives back. It is freed in this call but
        // may not be the answer, so with three points each later draw is between the other two.
        d.get_random_position(&s, s.recieve_pos_wand);
        ASSERT_NE(s.recieve_pos_wand, held);
        ASSERT_EQ(s.target_transform, d.wandering_pos[s.recieve_pos_wand]);
        // Exactly one point is locked after each draw, which proves both halves of the exchange:
        // the new one taken and the old one released.
        for (int p = 0; p < 3; ++p) EXPECT_EQ(d.is_locked(p), p == s.recieve_pos_wand);
        held = s.recieve_pos_wand;
        seen.insert(held);
    }
    // All three points must turn up. A point that stayed locked after its release could not keep
    // the draws going for 60 rounds.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Places, AnAlertedSoldierRefusesAWanderPointThatStaysLocked) {
    auto& d = allocator<position_distributor>();
    d.wandering_pos = points(3);
    wake(d);
    cover_seeking_movement& s = soldier();
    d.get_random_position(&s, -1);
    const int old = s.recieve_pos_wand;
    // With this flag set the soldier turns down wander points, although the allocator has already
    // made its choice by then.
    s.firing_mode_activated = true;
    d.get_random_position(&s, s.recieve_pos_wand);
    EXPECT_EQ(s.recieve_pos_wand, old);  // refused
    EXPECT_FALSE(d.is_locked(old));      // the old one is free
    // counter_wand is the index the allocator picked. It remains locked although no soldier holds
    // it, so a refusal costs the container one place.
    EXPECT_TRUE(d.is_locked(d.counter_wand));
    EXPECT_NE(d.counter_wand, old);
}

TEST_F(Places, AFullOrEmptyContainerAnswersNoneAndTheSoldierKeepsItsPlace) {
    auto& firing = allocator<dest_positions>();
    firing.dest_pos = points(2);
    wake(firing);
    // Three soldiers compete for two places: a and b take both, and c comes too late.
    cover_seeking_movement &a = soldier(), &b = soldier(), &c = soldier();
    firing.get_random_position_for_firing(&a, -1);
    firing.get_random_position_for_firing(&b, -1);
    ASSERT_NE(a.recieve_pos_firing, b.recieve_pos_firing);
    const int held = b.recieve_pos_firing;
    // The only places are b's own, which may not be the answer, and a's, which is locked. The
    // request fails, so b must keep both its index and its lock.
    firing.get_random_position_for_firing(&b, b.recieve_pos_firing);  // everything else is taken
    firing.get_random_position_for_firing(&c, -1);
    EXPECT_EQ(b.recieve_pos_firing, held);
    EXPECT_TRUE(firing.is_locked(held));
    EXPECT_EQ(c.recieve_pos_firing, -1);
    // Two requests have failed by now, b's and c's, yet the message appears once.
    EXPECT_EQ(r.log().count_containing("all 2 places are taken"), 1);  // said once

    auto& empty = allocator<position_distributor>();
    wake(empty);
    empty.get_random_position(&c, -1);
    EXPECT_EQ(c.recieve_pos_wand, -1);
    EXPECT_EQ(r.log().count_containing("has no places to hand out"), 1);

    auto& dangling = allocator<position_distributor>();
    // The list is not empty, but both references point at nothing. Such entries must not be handed
    // out, so c still has -1.
    dangling.wandering_pos = {eng::ObjectRef(), eng::ObjectRef()};
    wake(dangling);
    dangling.get_random_position(&c, -1);
    EXPECT_EQ(c.recieve_pos_wand, -1);
}

TEST_F(Places, AttackListsAreBoundsChecked) {
    auto& firing = allocator<dest_positions>();
    // Number 0 has one point and number 1 has an empty list, so 0 is the only usable spawn number.
    // -1 and 2 lie just outside the set on either side.
    firing.patrol_path_set = {patrol_path{points(1)}, patrol_path{}};
    wake(firing);
    EXPECT_NE(firing.attack_positions(0, "test"), nullptr);
    EXPECT_EQ(firing.attack_positions(-1, "test"), nullptr);
    EXPECT_EQ(firing.attack_positions(1, "test"), nullptr);  // empty
    EXPECT_EQ(firing.attack_positions(2, "test"), nullptr);
    EXPECT_EQ(r.log().count_containing("spawn number -1 has no attack positions"), 1);
    EXPECT_EQ(r.log().count_containing("spawn number 2 has no attack positions"), 1);
}

TEST(PlacesInTheRange, ADeadSoldierGivesItsPlacesBack) {
    eng::Runner r;
    eng::GameObject* range = test::spawn_range(r.world());
    ASSERT_NE(range, nullptr);
    r.step(5);
    eng::GameObject& soldier = *range->transform().find("Soldiers/CoverLeft");
    auto* mover = soldier.get_component<cover_seeking_movement>();
    // The message is handled during the call, so the firing place can be read without a step. The
    // wander place is still locked at this point, which means the soldier holds two places when it
    // dies.
    r.world().send_message(soldier, "start_shooting");
    // The indexes are copied before the soldier dies, so the later checks do not depend on what
    // its death does to the mover.
    const int wander = mover->recieve_pos_wand, firing = mover->recieve_pos_firing;
    auto* wanders = range->transform().find("WanderPoints")->get_component<position_distributor>();
    auto* firings = range->transform().find("FiringPositions")->get_component<dest_positions>();
    ASSERT_GE(wander, 0);
    ASSERT_GE(firing, 0);
    ASSERT_TRUE(wanders->is_locked(wander));
    ASSERT_TRUE(firings->is_locked(firing));
    // 100 points kill the soldier, and both locks must be gone when the call returns, with no
    // frame in between.
    r.world().send_message(soldier, "damage_is", 100.0f);
    EXPECT_FALSE(wanders->is_locked(wander));
    EXPECT_FALSE(firings->is_locked(firing));
}

// A kit soldier as the kit allocators see it.
struct KitSoldier : kit_position_user {
    // Both callbacks add to the same list, so got shows the order of the indexes but not which
    // kind of place each one was.
    void next_position_is(eng::GameObject* p, int index) override { got.push_back(index); }
    void next_attacking_position_is(eng::GameObject* p, int index) override { got.push_back(index); }
    bool is_alive_for_positions() const override { return alive; }
    std::vector<int> got;
    bool alive = true;
};

TEST_F(Places, KitAllocatorsHandOutTheFirstFreePlaceInOrder) {
    auto& attack = allocator<attacking_pos_distributor>();
    attack.positions_to_attacking = points(3);
    wake(attack);
    // With three places the requests go 0 to first, 1 to second, 2 locked for dead but not
    // delivered, and nothing for late.
    KitSoldier first, second, dead, late;
    dead.alive = false;
    attack.give_me_position(&first);
    attack.give_me_position(&second);
    attack.give_me_position(&dead);  // locked, never handed over
    attack.give_me_position(&late);  // all taken: nothing happens
    EXPECT_EQ(first.got, std::vector<int>{0});
    EXPECT_EQ(second.got, std::vector<int>{1});
    EXPECT_TRUE(dead.got.empty());
    EXPECT_TRUE(attack.is_locked(2));
    EXPECT_TRUE(late.got.empty());

    // Valid indexes are 0 to 2, so -1 and 7 test both sides of the range. Only the release of 1
    // has an effect, which is why late then gets 1 as its first answer.
    attack.free_the_position(-1);  // ignored
    attack.free_the_position(7);
    attack.free_the_position(1);
    attack.give_me_position(&late);
    EXPECT_EQ(late.got, std::vector<int>{1});

    // This clears every lock, including place 2, which was locked for the dead soldier and never
    // given back.
    attack.MakeAwakeRunAgain();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(attack.is_locked(i));

    auto& wander = allocator<wandering_pos_distributor>();
    wander.positions_to_wandering = points(2);
    wake(wander);
    dead.got.clear();
    wander.give_me_position(&dead);  // the wander allocator does not ask
    EXPECT_EQ(dead.got, std::vector<int>{0});
}

}  // namespace
