// Path patrols and scripted soldiers: the path walked in order with one idle
// at each point, the hit and first-reaction animations before the hand-over,
// alerts while standing or after a hit, bounds-checked spawn numbers, the
// animation-state wait, the paratrooper's landing and the scripted soldier's fall.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/enemies/anim_state_wait.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/enemies/enemy_attacking_tower.h"
#include "game/enemies/patrol_movement.h"
#include "game/enemies/scripted_soldiers.h"
#include "enemy_fixture.h"
#include "support/sent.h"

namespace {

// Drives patrolling and scripted soldiers through a running eng::Runner and checks them by
// animation state, enabled components, messages and log lines. The Patrol fixture takes PatrolLeft
// from a spawned range and steps until its walk has begun; its tests then send it messages and
// step until a condition holds. A watcher keeps a history of animation states, from which the
// counts are read. The fixture's members depend on one another in declaration order: the runner,
// its world, then the range spawned in that world.
struct Patrol : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* range = test::spawn_range(w);
    eng::GameObject* s = nullptr;
    ground_patrol_movement* patrol = nullptr;
    eng::Animator* anim = nullptr;
    std::vector<std::string> states;

    void SetUp() override {
        ASSERT_NE(range, nullptr);
        s = range->transform().find("Soldiers/PatrolLeft");
        patrol = s->get_component<ground_patrol_movement>();
        anim = s->get_component<eng::Animator>();
        test::blindfold(w);
        r.step(30);  // the first path request comes within 0.3 s
    }
    std::string state() { return anim->current_state(0).name.str(); }
    // Notes the state before asking done(), so a condition that calls seen() already counts the
    // state just entered. Only changes are added: walk, walk, idle, idle, walk gives three
    // entries. The history carries over from one call to the next within a test.
    bool step_watching(const std::function<bool()>& done, int frames) {
        return r.step_until(
            [&] {
                const std::string now = state();
                if (states.empty() || states.back() != now) states.push_back(now);
                return done();
            },
            frames);
    }
    int seen(const std::string& name) const { return static_cast<int>(std::count(states.begin(), states.end(), name)); }
    ground_soldier_attack& attack() { return *s->get_component<ground_soldier_attack>(); }
    void hit() { w.send_message(*s, "damage_is", 5.0f); }
};

TEST_F(Patrol, WalksItsPathInOrderWithOneIdleAtEachPoint) {
    std::vector<int> idles_at;  // the path index at the start of each idle
    int last_idle_count = 0;
    ASSERT_TRUE(step_watching(
        [&] {
            const int idles = seen("idle_state");
            // A rise in the count marks the first check inside a new idle, so switcher is read
            // once per stop. At the first stop the count goes from 0 to 1 and index 0 is noted.
            if (idles != last_idle_count) idles_at.push_back(patrol->switcher);
            last_idle_count = idles;
            return idles_at.size() >= 6;
        },
        60 * 90));
    // Six stops are two rounds of the three points, so the step from index 2 back to 0 is checked
    // too.
    EXPECT_EQ(idles_at, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(Patrol, AHitWhileWalkingPlaysHitThenFirstReactionThenHandsOver) {
    ASSERT_TRUE(patrol->is_normal_moving);
    hit();
    // Watching starts right after the hit, so hit_state is in the history that the counts below
    // read.
    ASSERT_TRUE(step_watching([&] { return state() == "first_reaction_state"; }, 120));
    hit();  // during the reaction: neither walking nor standing idle
    ASSERT_TRUE(step_watching([&] { return attack().enabled(); }, 240));
    EXPECT_EQ(seen("hit_state"), 1);
    EXPECT_EQ(seen("hit_state_2"), 0);
    EXPECT_EQ(seen("first_reaction_state"), 1);
    EXPECT_FALSE(patrol->enabled());
    EXPECT_EQ(attack().my_spawn_id_is, 0);
    EXPECT_TRUE(step_watching([&] { return attack().bullet_count > 0; }, 60 * 20));
}

TEST_F(Patrol, AnAlertWhileStandingAtAPointHandsOverAtOnce) {
    ASSERT_TRUE(r.step_until([&] { return state() == "idle_state"; }, 60 * 10));
    w.send_message(*s, "start_shooting");
    // No frame is stepped after the message, so the hand-over has to be complete when send_message
    // returns.
    EXPECT_FALSE(patrol->enabled());
    EXPECT_TRUE(attack().enabled());
    EXPECT_FALSE(patrol->is_chukanna);  // no reaction animation
}

TEST_F(Patrol, AnAlertWhileWalkingPlaysTheFirstReactionAndAnAlertAfterAHitIsIgnored) {
    w.send_message(*s, "start_shooting");
    EXPECT_TRUE(patrol->is_chukanna);
    EXPECT_FALSE(patrol->is_normal_moving);

    // A second soldier of the same range, which got no alert, is still walking and can take the
    // hit first.
    eng::GameObject& other = *range->transform().find("Soldiers/PatrolRight");
    auto* right = other.get_component<ground_patrol_movement>();
    ASSERT_TRUE(right->is_normal_moving);
    w.send_message(other, "damage_is", 5.0f);
    w.send_message(other, "start_shooting");
    EXPECT_FALSE(right->is_chukanna);  // ignored; the hit animation plays first
    EXPECT_TRUE(right->enabled());
}

TEST_F(Patrol, ASpawnNumberWithoutAPathLeavesTheSoldierStandingWithOneLine) {
    eng::GameObject* lost = test::spawn_soldier(w, "enemies/soldier_patrol", {20, 0, 20});
    lost->get_component<ground_patrol_movement>()->my_spawn_id_is = 5;
    eng::GameObject* unset = test::spawn_soldier(w, "enemies/soldier_patrol", {24, 0, 20});
    // Many frames pass here, so a count of one below also shows that the line is not logged again
    // each frame.
    r.step_seconds(1.0);
    EXPECT_EQ(lost->transform().position(), eng::Vec3(20, 0, 20));
    EXPECT_EQ(unset->transform().position(), eng::Vec3(24, 0, 20));
    EXPECT_EQ(r.log().count_containing("spawn number 5 has no patrol path"), 1);
    EXPECT_EQ(r.log().count_containing("spawn number -1 has no patrol path"), 1);
}

TEST(AnimStateWait, FollowsAStateFromItsStartToItsEnd) {
    eng::Runner r;
    eng::GameObject& o = r.world().create_object("Soldier");
    auto& anim = o.add_component<eng::Animator>();
    anim.set_controller(eng::AssetId{"animator", "soldier_patrol"});
    r.step();
    enemies::anim_state_wait wait;
    wait.wait_for(eng::Name("hit_state_2"));  // never entered: the wait stays at its start
    for (int i = 0; i < 30; ++i) {
        r.step();
        ASSERT_FALSE(wait.step(&anim));
    }
    EXPECT_TRUE(wait.wait_for_anim_start);

    // The same object is armed again for another state. The animator already stands in it, so the
    // next step() sees the start without a frame between.
    wait.wait_for(eng::Name("stand"));
    EXPECT_FALSE(wait.step(&anim));  // entered
    EXPECT_FALSE(wait.wait_for_anim_start);
    // A speed of 0.2 takes the controller out of stand in the next frame, which ends the wait.
    anim.set_float("mover_speed", 0.2f);
    r.step();
    EXPECT_TRUE(wait.step(&anim));  // left: reported once
    EXPECT_FALSE(wait.waiting_end_state);
    EXPECT_FALSE(wait.step(&anim));
}

TEST(Paratrooper, KeepsItsCanopyUntilItLandsThenStarts) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& landing = w.create_object("Landing");
    landing.transform().set_position({0, 0, 10});
    eng::GameObject* para = test::spawn_soldier(w, "enemies/soldier_tower", {0, 40, 10});
    para->get_component<enemy_movement_tower>()->is_para = true;
    para->get_component<enemy_movement_tower>()->target_transform = landing.ref();
    eng::GameObject& canopy = w.create_object("Canopy", para);
    auto& chute = para->add_component<Parachute>();
    chute.parachute = canopy.ref();
    chute.spawn_pos = landing.ref();
    r.step_seconds(3.0);  // 30 of 40 units
    EXPECT_TRUE(canopy.active_self());
    EXPECT_FALSE(para->get_component<enemy_attacking_tower>()->enabled());
    // Thirty units in 3 s is 10 units a second, so the 40 units take about 4 s; at 4.5 s the
    // landing is over.
    r.step_seconds(1.5);
    EXPECT_FALSE(canopy.active_self());
    EXPECT_TRUE(para->get_component<enemy_attacking_tower>()->enabled());
    EXPECT_FALSE(chute.once);
}

TEST(ScriptedSoldier, FallsWhenItsEndPointHasNoCoverTag) {
    struct Case {
        const char* tag;
        bool falls_on_arrival;
    };
    for (const Case c : {Case{"Untagged", true}, Case{"cover_point", false}, Case{"shoot_point", false}}) {
        SCOPED_TRACE(c.tag);
        eng::Runner r;
        eng::World& w = r.world();
        eng::MessageLog messages{w};
        test::Sent voice = test::sent_to_tagged(messages, w, "interactive_sound");
        eng::GameObject& end = w.create_object("End");
        end.set_tag(eng::Name(c.tag));
        end.transform().set_position({0, 0, 6});
        eng::GameObject* s = test::spawn_soldier(w, "enemies/soldier_scripted", {0, 0, 0});
        auto* dummy = s->get_component<dummy_movement>();
        dummy->end_point = end.ref();
        r.step();
        w.send_message(*s, "set_target");
        // A falling soldier is gone by the end of the case, so its life is asked through a
        // reference, and neither s nor dummy is used after the last steps.
        eng::ObjectRef ref = s->ref();
        r.step_until([&] { return !dummy->is_moving; }, 600);
        EXPECT_LE(eng::distance(s->transform().position(), end.transform().position()), 2.0f);
        EXPECT_EQ(voice.count("play_generic_mission_fail"), c.falls_on_arrival ? 1 : 0);
        EXPECT_EQ(dummy->is_time, !c.falls_on_arrival);
        // The soldier is not removed at the moment it arrives; 1.6 s leaves time for that.
        r.step_seconds(1.6);
        EXPECT_EQ(ref.alive(), !c.falls_on_arrival);
    }
}

}  // namespace
