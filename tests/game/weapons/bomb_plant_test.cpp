// bomb_plant: touching the bomb site plants the bomb once, the countdown runs
// on the HUD, and the blast ruins the building, costs the player by distance,
// reaches every kit soldier and reports the mission won.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/mission/game_manager.h"
#include "game/player/hud_object.h"
#include "game/weapons/bomb_plant.h"
#include "game/weapons/give_reference.h"
#include "support/sent.h"
#include "weapons_rig.h"

namespace {

using test::Sent;

// A plain struct rather than a fixture, so that a test can also make a fresh rig for each case in
// a loop. The pointers stay null until build() has run, so build() comes before
// walk_onto_the_site().
struct BombRig {
    // The order of these members matters: w is taken from r and messages from w, and members are
    // initialised in the order they are declared.
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    Sent hud;
    Sent carrier;
    Sent env;
    bomb_plant* bomb = nullptr;
    eng::GameObject* building = nullptr;

    // A bomb site at the origin whose building stands `distance` away from it.
    void build(float distance, bool with_reference = true) {
        hud = test::sent_to(messages, test::make_hud(w, 0));
        env = test::sent_to_tagged(messages, w, "env");
        eng::GameObject& site = w.create_object("bomb_trigger");
        site.set_static(true);
        site.set_tag(eng::Name("objective"));
        site.add_component<eng::BoxCollider>().is_trigger = true;
        building = &w.create_object("Building");
        // The building is moved along x only, so for a player standing on the site at the origin
        // its distance is exactly the one passed in.
        building->transform().set_position({distance, 0.0f, 0.0f});
        // The child is set off by 1 along z so that its place can be told from the building's own,
        // which has z 0.
        w.create_object("Door", building).transform().set_local_position({0.0f, 0.0f, 1.0f});
        if (with_reference) {
            give_reference& ref = site.add_component<give_reference>();
            ref.building = building->ref();
            ref.destroy_building = w.load_prefab("player/explosion");
        }
        eng::GameObject& player = w.create_object("Player");
        player.set_tag(eng::Name("Player"));
        // The player starts 10 units from the site, so that planting waits for
        // walk_onto_the_site().
        player.transform().set_position({0.0f, 0.0f, -10.0f});
        player.add_component<eng::CharacterController>();
        carrier = test::sent_to(messages, player);
        bomb = &player.add_component<bomb_plant>();
        r.step(2);
    }
    void walk_onto_the_site() {
        // The player is put on the site in one move; the frames after it let the physics notice
        // the overlap with the trigger.
        bomb->transform().set_position({0.0f, 0.0f, 0.0f});
        r.step(3);
    }
};

struct Bomb : ::testing::Test, BombRig {};

TEST_F(Bomb, PlantingIsAnObjectiveOnceAndStartsTheCountdown) {
    build(10.0f);
    walk_onto_the_site();
    // once_trigger turns false when the bomb is planted. The site also loses its tag and its
    // collider, so a second touch has nothing to meet.
    EXPECT_FALSE(bomb->once_trigger);
    EXPECT_TRUE(bomb->timer_start);
    EXPECT_EQ(hud.count("HighlightNextObjective"), 1);
    EXPECT_EQ(hud.count("Objective_Completed"), 1);
    EXPECT_EQ(hud.count("on_the_warning_text"), 1);
    EXPECT_EQ(env.count("enable_next_wave"), 1);
    EXPECT_FALSE(w.find("bomb_trigger")->compare_tag(eng::Name("objective")));
    EXPECT_EQ(w.find("bomb_trigger")->get_component<eng::BoxCollider>(), nullptr);
    r.step(30);
    // The limit leaves some slack: at 60 frames a second, 30 frames would take about 0.5 off the
    // 30.
    EXPECT_LT(hud.last("UpdateLevelTimer")->arg.number(), 30.0f - 0.4f);
}

TEST_F(Bomb, TheBlastCostsThePlayerByDistance) {
    struct Case {
        float distance;
        int damage;  // 0: nothing
    };
    // The pairs sit on both sides of each bound: below 30 costs 100, from 30 up to but not
    // including 50 costs 20, and from 50 on nothing.
    for (const Case c : {Case{29.9f, 100}, Case{30.0f, 20}, Case{49.9f, 20}, Case{50.0f, 0}}) {
        SCOPED_TRACE(c.distance);
        BombRig t;
        t.build(c.distance);
        t.walk_onto_the_site();
        // The countdown is cut short by hand. After 0.3 seconds about 0.8 is still left, so the
        // blast comes before timeLeft reaches zero.
        t.bomb->timeLeft = 1.1f;
        t.r.step_seconds(0.3);
        // The component switches itself off with the blast. Without this check the case at 50
        // would also pass if the bomb had never gone off.
        ASSERT_FALSE(t.bomb->enabled());
        EXPECT_EQ(t.carrier.count("make_damage"), c.damage > 0 ? 1 : 0);
        if (c.damage > 0) {
            EXPECT_FLOAT_EQ(t.carrier.last("make_damage")->arg.number(), static_cast<float>(c.damage));
        }
    }
}

TEST_F(Bomb, TheBlastRuinsTheBuildingReachesKitSoldiersAndWins) {
    build(10.0f);
    eng::GameObject& soldier = w.create_object("Soldier");
    soldier.set_tag(eng::Name("AI"));
    const Sent got = test::sent_to(messages, soldier);
    // The reference is taken before the blast, since the building pointer must not be used once
    // the object is gone.
    const eng::ObjectRef intact = building->ref();
    walk_onto_the_site();
    bomb->timeLeft = 1.1f;
    r.step_seconds(0.3);
    EXPECT_FALSE(intact);
    eng::GameObject* ruin = w.find("Explosion");
    ASSERT_NE(ruin, nullptr);
    // The door stood at (10, 0, 1). A ruin placed at the building's own position would have z 0.
    EXPECT_NEAR(ruin->transform().position().z, 1.0f, 1e-4f);  // where the building's first child stood
    EXPECT_FLOAT_EQ(got.last("TakeDamage")->arg.number(), 100.0f);
    EXPECT_EQ(got.count("start_shooting"), 1);
    // The soldier is a bare tagged object with no components, so the kill is not counted by the
    // soldier itself.
    EXPECT_EQ(GameManager::soldier_killed, 1);
    EXPECT_EQ(hud.count("Mission_Success"), 1);
    // One call came with the planting and the second comes with the blast.
    EXPECT_EQ(hud.count("Objective_Completed"), 2);
}

TEST_F(Bomb, ASiteWithoutItsReferenceSaysSoAndTheBlastStillWins) {
    build(10.0f, false);
    walk_onto_the_site();
    EXPECT_EQ(r.log().count_containing("has no give_reference"), 1);
    bomb->timeLeft = 1.1f;
    r.step_seconds(0.3);
    EXPECT_EQ(hud.count("Mission_Success"), 1);
    // The building stands 10 away, which would cost 100 with a reference. Without one there is no
    // building to measure from, and the player is not hurt.
    EXPECT_EQ(carrier.count("make_damage"), 0);
}

}  // namespace
