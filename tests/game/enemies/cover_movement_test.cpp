// Cover-seeking soldiers on the navmesh: the two looks in turn at wander
// points, the alert that asks for one firing position, the mends (the origin
// default is never a reached firing position, a timed move after death does
// nothing), and the fifteen fire cycles behind a blocker.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/cover_seeking_movement.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/soldier_gun.h"
#include "game/enemies/target_properties.h"
#include "enemy_fixture.h"

namespace {

// Each case spawns the test range, takes the soldier CoverLeft from it and drives it from outside:
// alerts and damage go in as messages, the runner steps frames, and the outcome is read from the
// mover's fields, the animator and the locks on the firing positions. SetUp fills the pointers
// that the helpers use and closes the soldiers' eyes, so the fight starts with the alert a case
// sends. Cases that need a certain firing position lock the others before that alert, because the
// position is handed out while the alert is handled.
struct CoverSoldier : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* range = test::spawn_range(w);
    eng::GameObject* s = nullptr;
    cover_seeking_movement* mover = nullptr;
    eng::Animator* anim = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp also keeps the case from running, so the cases can use range
        // without a check.
        ASSERT_NE(range, nullptr);
        s = range->transform().find("Soldiers/CoverLeft");
        mover = s->get_component<cover_seeking_movement>();
        anim = s->get_component<eng::Animator>();
        test::blindfold(w);
        r.step();
    }
    std::string state() { return anim->current_state(0).name.str(); }
    dest_positions& firing() { return *range->transform().find("FiringPositions")->get_component<dest_positions>(); }
    // Index i stands for the position named F(i+1): the pillar case below uses F3 as index 2.
    int locked_firing() {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += firing().is_locked(i) ? 1 : 0;
        return n;
    }
    // The message is handled before the call returns, so cases read recieve_pos_firing right after
    // it without a step.
    void alert() { w.send_message(*s, "start_shooting"); }
};

TEST_F(CoverSoldier, LooksAroundAtWanderPointsWithTheTwoLooksInTurn) {
    std::vector<std::string> looks;
    ASSERT_TRUE(r.step_until(
        [&] {
            const std::string now = state();
            // Other states are skipped and a look is kept only when it differs from the last one
            // kept, so a look that lasts many frames counts once.
            if ((now == "look_here_there" || now == "idle_look") && (looks.empty() || looks.back() != now))
                looks.push_back(now);
            return looks.size() >= 3;
        },
        60 * 60));
    EXPECT_EQ(looks, (std::vector<std::string>{"look_here_there", "idle_look", "look_here_there"}));
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

TEST_F(CoverSoldier, AWanderPointAfterTheAlertIsIgnored) {
    alert();
    // Ten frames are about 0.17 s, past the 0.1 s delay of the move, so the agent already has its
    // firing destination when the late wander point comes.
    r.step(10);
    const eng::ObjectRef wander = mover->target_transform;
    eng::GameObject& elsewhere = w.create_object("Elsewhere");
    mover->set_next_firing_pos(&elsewhere, 2);
    EXPECT_EQ(mover->target_transform, wander);
    EXPECT_LT(eng::distance(s->get_component<eng::NavMeshAgent>()->destination(), mover->target_point_firing), 0.5f);
}

TEST_F(CoverSoldier, OnlyTheFirstAlertAsksForAFiringPosition) {
    alert();
    const int held = mover->recieve_pos_firing;
    ASSERT_GE(held, 0);
    r.step(30);
    alert();
    alert();
    r.step(30);
    EXPECT_EQ(mover->recieve_pos_firing, held);
    // A repeated request could lock a second position, so the locks are counted as well as the
    // index compared.
    EXPECT_EQ(locked_firing(), 1);
}

TEST_F(CoverSoldier, TheOriginIsNeverTakenForAFiringPositionThatWasNotHandedOut) {
    eng::destroy(*range->transform().find("FiringPositions"));
    r.step();
    alert();  // nothing to hand out
    // Half a unit from the origin, the soldier would pass for arrived if the default point were
    // taken for a real position.
    ASSERT_TRUE(s->get_component<eng::NavMeshAgent>()->warp({0, 0, 0.5f}));
    r.step(60);
    EXPECT_FALSE(mover->has_firing_point);
    EXPECT_TRUE(anim->get_bool("scared_run"));  // an arrival would have cleared it
    EXPECT_FALSE(anim->get_bool("crouch"));
    EXPECT_EQ(r.log().count_containing("no dest_positions"), 1);
}

TEST_F(CoverSoldier, AMoveDueAfterDeathDoesNothing) {
    alert();  // the move to the firing position is due 0.1 s later
    // 100 points take the whole health, so death comes in the same frame as the alert, before the
    // delayed move can run.
    w.send_message(*s, "damage_is", 100.0f);
    const eng::Vec3 at = s->transform().position();
    r.step(30);
    EXPECT_TRUE(mover->is_soldier_dead);
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(s->get_component<eng::NavMeshAgent>(), nullptr);  // the body left the crowd
    EXPECT_FALSE(mover->has_firing_point);
    EXPECT_LT(eng::distance(s->transform().position(), at), 0.05f);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

TEST_F(CoverSoldier, FifteenFireCyclesBehindABlockerThenTheNextPosition) {
    firing().locks.lock(2);  // leave only the blockers F1 and F2
    firing().locks.lock(3);
    alert();
    const int first = mover->recieve_pos_firing;
    ASSERT_TRUE(first == 0 || first == 1);
    int fire_states = 0;
    std::string last;
    ASSERT_TRUE(r.step_until(
        [&] {
            const std::string now = state();
            // Counts entries into fire_stand, not frames: last holds the state of the frame
            // before, so one long burst adds one.
            if (now == "fire_stand" && last != now) ++fire_states;
            last = now;
            return mover->recieve_pos_firing != first;
        },
        60 * 90));
    EXPECT_EQ(fire_states, 15);
    // With 2 and 3 locked only indices 0 and 1 are in play, so the next one is the other: from 0
    // to 1, or from 1 to 0.
    EXPECT_EQ(mover->recieve_pos_firing, 1 - first);
    EXPECT_FLOAT_EQ(s->get_component<eng::NavMeshAgent>()->speed, 4.0f);
    EXPECT_TRUE(anim->get_bool("after_fire_simple_run"));
}

TEST_F(CoverSoldier, AtAPillarItRunsToTheSideOnceFiresAndMovesOn) {
    eng::GameObject& pillar_spot = *range->transform().find("FiringPositions/F3");
    eng::GameObject& side = w.create_object("PillarSide");
    side.transform().set_position(pillar_spot.transform().position() + eng::Vec3(3, 0, 0));
    auto& props = pillar_spot.add_component<target_properties>();
    props.is_pillar = true;
    props.pillar_new_destination = side.ref();
    for (int i : {0, 1, 3}) firing().locks.lock(i);
    alert();
    ASSERT_EQ(mover->recieve_pos_firing, 2);
    // Unlocked only after the alert, which had to find index 2 as the sole choice; with 0 and 1
    // still locked, 3 is now the only place to move on to.
    firing().locks.unlock(3);
    std::vector<std::string> seen;
    ASSERT_TRUE(r.step_until(
        [&] {
            const std::string now = state();
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            return mover->recieve_pos_firing != 2;
        },
        60 * 60));
    EXPECT_TRUE(mover->one_time);
    EXPECT_TRUE(mover->pillar_check);
    EXPECT_EQ(mover->recieve_pos_firing, 3);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "idle_pillar"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "pillar_fire"), seen.end());
    // The side point lies 3 units from the pillar spot, so being within 2 of it shows that the
    // soldier really ran across.
    EXPECT_LT(eng::distance(s->transform().position(), side.transform().position()), 2.0f);
    EXPECT_GT(s->get_component<soldier_gun>()->bullet_count, 0);
}

}  // namespace
