// The finish line: touching an "End" marker wins only once the enemy check has
// counted every soldier out (at once in a static environment); before that it
// shows the kill-the-enemies hint, which leaving the marker hides again.
#include <gtest/gtest.h>

#include "game/common/array_start_pos.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/objectives/finish_point.h"
#include "game/mission/outcome/mission_outcome.h"
#include "mission_fixture.h"

namespace {

// The fixture loads the mission scene, puts a finish marker 30 units from the player along z and
// teleports him on and off it, so each test decides when contact begins and ends. Two end flags
// are read: the manager's, which is set on the winning touch, and the outcome's, which follows
// after the end message delay. start_mission has to run before the other helpers, because they use
// the player and the marker position it stores. The table test at the end builds bare objects
// instead and compares solid with trigger contact.
const eng::Name enemy_tag("enemy_soldier");

struct FinishLine : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    GameManager* manager = nullptr;
    mission_outcome* outcome = nullptr;  // the mission end lands here
    eng::GameObject* hint = nullptr;
    eng::GameObject* player = nullptr;
    eng::Vec3 marker_at{0.0f};

    // Mission 2 has soldiers of the game's own kind standing from the start.
    void start_mission(int mission, bool hint_authored_shown = true, bool static_env = false) {
        // level_no is static and keeps its value from one test to the next, so it is set again
        // before each load.
        GameManager::level_no = mission;
        ASSERT_TRUE(r.load("1"));
        // Set between the load and the first step, so the flag is in place before a frame runs.
        if (static_env) w.find_with_tag(eng::Name("env"))->get_component<array_start_pos>()->is_static = true;
        // The HUD's own hint; shown or hidden here as a scene might author it.
        hint = w.find_with_tag_including_inactive(eng::Name("kill_enemies"));
        ASSERT_NE(hint, nullptr);
        hint->set_active(hint_authored_shown);
        manager = test::scene_manager(w);
        outcome = manager->game_object().get_component<mission_outcome>();
        ASSERT_NE(outcome, nullptr);
        r.step(1);
        test::scene_starter(w)->start_the_game();
        player = w.find_with_tag(eng::Name("Player"));
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->get_component<Finish_Point>(), nullptr);
        marker_at = player->transform().position() + eng::Vec3(0, 0, 30);
        // The marker starts 30 units away and two frames pass with the player outside it, so the
        // first walk_in is a fresh contact.
        ASSERT_NE(w.instantiate(w.load_prefab("mission/finish_marker"), marker_at, eng::quat_identity), nullptr);
        r.step(2);
    }
    // Sets the position directly, with no movement in between; the two frames give physics time to
    // notice the overlap and report it.
    void walk_in() {
        player->transform().set_position(marker_at);
        r.step(2);
    }
    // Undoes the offset used for marker_at, so the player returns to where he stood: from z = 5
    // the marker is at 35 and this puts him back at 5.
    void walk_out() {
        player->transform().set_position(marker_at - eng::Vec3(0, 0, 30));
        r.step(2);
    }
    // Goes by tag alone, not by health, so a test can take a soldier out of the list by giving him
    // another tag.
    std::vector<eng::ObjectRef> soldiers() {
        std::vector<eng::ObjectRef> living;
        w.find_all_with_tag(enemy_tag, living);
        return living;
    }
    void wait_for_enemy_check() { r.step(GameManager::enemy_check_frames); }
};

TEST_F(FinishLine, WithSoldiersStandingTheMarkerOnlyShowsTheHint) {
    start_mission(2);
    EXPECT_FALSE(hint->active_self());  // hidden from the first frame
    ASSERT_FALSE(soldiers().empty());
    walk_in();
    EXPECT_TRUE(hint->active_self());
    EXPECT_FALSE(manager->is_game_ended());
    walk_out();
    EXPECT_FALSE(hint->active_self());
    // The outcome lags behind the manager's flag, so the extra frames would bring out an end that
    // was merely delayed.
    r.step(240);
    EXPECT_FALSE(outcome->is_game_ended);
}

// The hint is already inactive before the first frame here, so this fails if the finish line can
// only get hold of a hint that starts out active.
TEST_F(FinishLine, AHintAuthoredHiddenIsShownAllTheSame) {
    start_mission(2, false);
    walk_in();
    EXPECT_TRUE(hint->active_self());
}

TEST_F(FinishLine, TheLineArmsOnlyAfterTheEnemyCheckCountedTheLastSoldierOut) {
    start_mission(2);
    std::vector<eng::ObjectRef> living = soldiers();
    // Two are needed so that one can stay counted while at least one other drops out.
    ASSERT_GE(living.size(), 2u);
    // Starts at 1 so that soldier 0 keeps the enemy tag: of three soldiers, 1 and 2 drop out and
    // one is left to count.
    for (std::size_t i = 1; i < living.size(); ++i) living[i]->set_tag(eng::Name("dead_soldier"));
    wait_for_enemy_check();
    walk_in();  // the last one is dying but still counted
    EXPECT_TRUE(hint->active_self());
    living[0]->set_tag(eng::Name("dead_soldier"));
    EXPECT_FALSE(manager->is_game_ended());  // standing on the marker decides nothing by itself
    // He steps off before the check runs, so the winning touch below is a new contact and not the
    // old one continuing.
    walk_out();
    wait_for_enemy_check();
    ASSERT_TRUE(manager->enemy_killed);
    // Taken before walk_in, so its two frames count towards the measured delay; the 0.1 tolerance
    // leaves room for them.
    const double touched = eng::time();
    walk_in();
    EXPECT_TRUE(manager->is_game_ended());
    EXPECT_FALSE(hint->active_self());
    ASSERT_TRUE(r.step_until([&] { return outcome->is_game_ended; }, 300));
    EXPECT_TRUE(outcome->game_status);
    EXPECT_NEAR(eng::time() - touched, GameManager::end_message_delay, 0.1);
}

TEST_F(FinishLine, StaticEnvironmentWinsAsSoonAsTheFirstCheckRan) {
    start_mission(2, true, true);
    wait_for_enemy_check();
    // Soldiers are still standing, so the win below comes from the static flag and not from an
    // empty field.
    ASSERT_FALSE(soldiers().empty());
    walk_in();
    EXPECT_TRUE(manager->is_game_ended());
    EXPECT_TRUE(manager->is_game_status);
    EXPECT_FALSE(hint->active_self());
}

TEST_F(FinishLine, OneContactWithASoldierLetsHimPassThroughFromThenOn) {
    start_mission(2);
    eng::GameObject& soldier = w.create_object("Walker");
    soldier.set_tag(enemy_tag);
    eng::SphereCollider& body = soldier.add_component<eng::SphereCollider>();
    // A trigger reports the overlap without pushing the player away.
    body.is_trigger = true;
    // Ten units off at first, to show that the pair is not ignored before they touch; only the
    // later move onto the player changes that.
    soldier.transform().set_position(player->transform().position() + eng::Vec3(0, 0, 10));
    r.step(2);
    auto& own = *player->get_component<eng::CharacterController>();
    EXPECT_FALSE(eng::physics().is_collision_ignored(body, own));
    soldier.transform().set_position(player->transform().position());
    r.step(2);
    EXPECT_TRUE(eng::physics().is_collision_ignored(body, own));
    // The soldier's contact must not be taken for the finish marker: no hint and no end.
    EXPECT_FALSE(hint->active_self());
    EXPECT_FALSE(manager->is_game_ended());
}

// A finishing object driven by physics into a solid marker or through a trigger one.
TEST(FinishPointContacts, SolidAndTriggerMarkersBothCount) {
    struct Case {
        const char* name;
        bool trigger_marker;
        bool with_manager;
        bool ends;
    };
    const Case cases[] = {
        {"solid marker", false, true, true},
        {"trigger marker", true, true, true},
        {"no mission manager: nothing to end, nothing shown", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, so no manager or marker is left over from the row before.
        eng::Runner r;
        eng::World& w = r.world();
    eng::MessageLog messages{w};
        GameManager* manager = nullptr;
        if (c.with_manager) {
            eng::GameObject& hud = w.create_object("HUD");
            hud.set_tag(eng::Name("ingamegui"));
            manager = &hud.add_component<GameManager>();
        }
        eng::GameObject& hint = w.create_object("Hint");
        hint.set_tag(eng::Name("kill_enemies"));
        eng::GameObject& marker = w.create_object("End");
        marker.set_tag(eng::Name("End"));
        marker.transform().set_position({0, 0, 4});
        marker.add_component<eng::BoxCollider>().is_trigger = c.trigger_marker;
        eng::GameObject& runner_obj = w.create_object("Finisher");
        runner_obj.add_component<eng::BoxCollider>();
        eng::Rigidbody& body = runner_obj.add_component<eng::Rigidbody>();
        // Without gravity the body keeps to the z axis and does not fall away before it reaches
        // the marker.
        body.use_gravity = false;
        Finish_Point& finish = runner_obj.add_component<Finish_Point>();
        r.step(GameManager::enemy_check_frames + 1);  // no soldiers: the check concludes at once
        EXPECT_FALSE(hint.active_self());
        body.set_velocity({0, 0, 5});
        // Sixty frames are about one second; at 5 units per second that is enough to reach a
        // marker 4 units away.
        r.step(60);
        // Without a manager the left side is false before the pointer is used, which matches the
        // row's ends = false.
        EXPECT_EQ(manager && manager->is_game_ended(), c.ends);
        EXPECT_TRUE(finish.enemy_status);
        EXPECT_FALSE(hint.active_self());
    }
}

}  // namespace
