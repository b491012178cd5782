// Ground vehicles and mission targets: the armoured car's end point, stop and
// destruction, the enemy truck's route, fail point and barrels, and the security
// terminal's 200-frame hack and escape timer.
#include <gtest/gtest.h>

#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/vehicles/computer_controller.h"
#include "game/vehicles/enemy_truck.h"
#include "game/vehicles/humvee_controller.h"
#include "game/vehicles/speed_giver.h"
#include "vehicles_fixture.h"

namespace {

// Drives the armoured car, the enemy truck and the security terminal with messages and frame
// steps, and reads the outcome from their fields, from objects counted by name and from recorded
// messages. The car and truck fixtures share one base with the world and its recorders, while the
// terminal builds its own. Members are initialised in order, the world from the runner, the log
// from the world and the recorders from the log, so they can't be rearranged freely. The kill
// counters are statics of GameManager, and the exact values expected here count on each test
// starting from zero.
struct Ground : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    vtest::WaveCheckCounter& env = vtest::object_at(w, "Env", "env").add_component<vtest::WaveCheckCounter>();
    test::Sent hud = vtest::sent_at(messages, w, "Hud", "ingamegui");
    test::Sent voice = vtest::sent_at(messages, w, "Voice", "interactive_sound");
};

struct Humvee : Ground {
    // The order of the children gives the spawn number: 0 heads for x = -60, 1 for x = 0 and 2 for
    // x = 60.
    eng::GameObject& ends = vtest::points_holder(w, "humvee_end_pos", {{-60, 0, 60}, {0, 0, 60}, {60, 0, 60}});

    // Builds a car with stand-alone prefabs for its wreck and explosion, then sends the spawn
    // number before the first step, so target_point can be read as soon as this returns. A caller
    // that passes `gun` gets a recorder for what the car tells its weapon.
    humvee_controller& car(int spawn_id, test::Sent* gun = nullptr) {
        eng::GameObject& o = vtest::object_at(w, "Humvee", "Enemy", eng::Vec3(0, 0, -40));
        auto& c = o.add_component<humvee_controller>();
        c.destroyed_car = vtest::prefab(r, "wreck", R"({"name": "Wreck"})");
        c.air_strike_explosion = vtest::prefab(r, "boom", R"({"name": "Boom"})");
        eng::GameObject& g = vtest::object_at(w, "Gun", "", eng::Vec3(0), &o);
        c.weapon = g.ref();
        if (gun) *gun = test::sent_to(messages, g);
        w.send_message(o, "set_spawn_id", spawn_id);
        r.step();
        return c;
    }
};

TEST_F(Humvee, ItDrivesToTheEndPointOfItsSpawnNumberStopsShortAndFires) {
    test::Sent gun;
    humvee_controller& c = car(2, &gun);
    EXPECT_EQ(c.target_point, eng::Vec3(60, 0, 60));
    // The stopping distance may be anything from 5 to 14, so the checks below compare with the
    // car's own value and not with a fixed number.
    EXPECT_GE(c.stopping_distance, 5.0f);
    EXPECT_LE(c.stopping_distance, 14.0f);
    // Twenty seconds at 60 frames a second. The end point is about 117 units away, so the car has
    // to cover at most some 112 of them before it stops.
    r.step(60 * 20);
    EXPECT_FALSE(c.is_moving);
    EXPECT_LE(eng::distance(c.transform().position(), c.target_point), c.stopping_distance);
    // Together with the line above, this puts the halt in the last unit inside the stopping
    // distance: it neither stops early nor rolls on.
    EXPECT_GT(eng::distance(c.transform().position(), c.target_point), c.stopping_distance - 1.0f);
    EXPECT_EQ(gun.count("start_firing"), 1);
}

TEST_F(Humvee, ASpawnNumberPastTheEndPointsPicksOneAtRandom) {
    // With three end points the valid numbers are 0 to 2, so 3 is the first one past the end, 5
    // lies further out and -1 lies below.
    for (int id : {5, 3, -1}) {
        humvee_controller& c = car(id);
        // The pick is random, so a match with one of the holder's children is enough.
        bool known = false;
        for (int i = 0; i < ends.transform().child_count(); ++i)
            known |= ends.transform().child(i)->transform().position() == c.target_point;
        EXPECT_TRUE(known) << "id " << id;
    }
}

TEST_F(Humvee, AHitForExactlyItsHealthLeavesItAtZeroAndTheNextDestroysItOnce) {
    humvee_controller& c = car(0);
    w.send_message(c.game_object(), "damage_is", 100);  // a barrel blast
    EXPECT_EQ(c.total_health, 0);
    EXPECT_FALSE(c.is_destroyed);
    // Both hits land in one frame. The first finishes the car, and the counts of one kill, one
    // wreck and one explosion show that the second doesn't destroy it again.
    vtest::send_in_one_frame(r, c.game_object(), {{"damage_is", 1.0f}, {"explode_barrel", 0.0f}});
    EXPECT_EQ(GameManager::humvee_destroyed, 1);
    EXPECT_EQ(vtest::count_named(w, "Humvee"), 0);
    EXPECT_EQ(vtest::count_named(w, "Wreck"), 1);
    EXPECT_EQ(vtest::count_named(w, "Boom"), 1);
    // One entry means the wave check ran once, and its 0 means the dying car was no longer counted
    // as an enemy.
    EXPECT_EQ(env.enemies_at_wave_check, std::vector<int>{0});
}

TEST_F(Humvee, RocketsAndAirStrikesDestroyItWithOrWithoutTheBlast) {
    struct Case {
        const char* message;
        int booms;
    };
    for (const Case& k : {Case{"explode_barrel", 0}, Case{"die_with_air_strike", 1}}) {
        // Both rounds share a world and explosions from an earlier round may still be there, so
        // only the increase is compared.
        const int before = vtest::count_named(w, "Boom");
        humvee_controller& c = car(0);
        vtest::send_in_one_frame(r, c.game_object(), {{k.message, 0.0f}});
        EXPECT_EQ(vtest::count_named(w, "Boom") - before, k.booms) << k.message;
        EXPECT_EQ(vtest::count_named(w, "Humvee"), 0) << k.message;
    }
    EXPECT_EQ(GameManager::humvee_destroyed, 2);
}

// ---------------------------------------------------------------- enemy truck

struct Truck : Ground {
    eng::GameObject& truck = vtest::object_at(w, "Truck", "", eng::Vec3(0, 0, 0));
    EnemyTruck& mover = truck.add_component<EnemyTruck>();
    eng::GameObject& fire = vtest::object_at(w, "Fire", "", eng::Vec3(0), &truck);
    eng::GameObject& barrel = vtest::object_at(w, "Barrel", "explosion_barrel", eng::Vec3(0), &truck);

    // Takes no step, so that a test can add its route points before the truck's first frame. The
    // fire starts hidden, which makes its later activation visible.
    Truck() {
        barrel.add_component<truck_barrel>();
        fire.set_active(false);
        mover.fire_smoke_particles = {fire.ref()};
        mover.explosion_prefab = vtest::prefab(r, "boom", R"({"name": "Boom"})");
        mover.speed = 30.0f;
    }
    // The order of the calls is the order of the route. The returned object lets a test change the
    // point's marker later, while the truck is under way.
    eng::GameObject& point(eng::Vec3 at) {
        eng::GameObject& p = vtest::object_at(w, "Point", "", at);
        p.add_component<speed_giver>();
        mover.pos_to_move.push_back(p.ref());
        return p;
    }
};

TEST_F(Truck, ItDrivesThereAndBackAndLosesTheMissionOnceAtAFailPoint) {
    point({0, 0, 0});
    point({0, 0, 20});
    eng::GameObject& last = point({0, 0, 40});
    r.step();
    EXPECT_EQ(hud.texts({"ShowObjectiveStatus"}),
              std::vector<std::string>{"ShowObjectiveStatus(Stop The Enemy Truck By Shooting At Barrels)"});
    const auto z = [&] { return truck.transform().position().z; };
    // At speed 30 the 40 units take about 80 frames, so 120 leaves room without hiding a truck
    // that crawls.
    ASSERT_TRUE(r.step_until([&] { return z() > 39.5f; }, 120));
    ASSERT_TRUE(r.step_until([&] { return z() < 0.5f; }, 120));  // back along the reversed route
    EXPECT_EQ(hud.count("game_lost_called"), 0);

    // The flag is set only after a full trip there and back, so the same point that was passed
    // without harm now ends the mission.
    last.get_component<speed_giver>()->can_fail_level = true;
    ASSERT_TRUE(r.step_until([&] { return z() > 39.5f; }, 200));
    // Three more seconds would be enough for the whole way back, so a truck still beyond z = 39
    // has really stopped, and the loss is reported once and not once a frame.
    r.step(60 * 3);
    EXPECT_GT(z(), 39.0f);  // it waits at the fail point
    EXPECT_EQ(hud.count("game_lost_called"), 1);
}

TEST_F(Truck, ShootingABarrelStopsItAndItExplodesThreeSecondsLater) {
    point({0, 0, 0});
    // The far point is 400 units off and 30 frames cover about 15, so it is the barrel that stops
    // the truck and not the end of the route.
    point({0, 0, 400});
    r.step(30);
    vtest::send_in_one_frame(r, barrel, {{"make_damage", 10.0f}, {"explode_barrel", 0.0f}});  // a bullet and a rocket
    const eng::Vec3 stopped_at = truck.transform().position();
    EXPECT_TRUE(fire.active_self());
    EXPECT_EQ(hud.count("HighlightNextObjective"), 1);
    // Two seconds are too few for the explosion. The 62 frames further down bring the total to
    // 182, just past the 180 of three seconds.
    r.step(60 * 2);
    EXPECT_EQ(truck.transform().position(), stopped_at);
    EXPECT_EQ(vtest::count_named(w, "Truck"), 1);
    r.step(62);
    EXPECT_EQ(vtest::count_named(w, "Truck"), 0);
    EXPECT_EQ(vtest::count_named(w, "Boom"), 1);
    EXPECT_EQ(GameManager::soldier_killed, 1);
    EXPECT_EQ(voice.count("barrel_shot_sound"), 1);
    EXPECT_EQ(hud.count("Mission_Success"), 1);
}

TEST_F(Truck, AnEmptyRouteLeavesItStandingWithOneLine) {
    r.step(10);
    EXPECT_EQ(truck.transform().position(), eng::Vec3(0));
    EXPECT_TRUE(r.log().contains("no pos_to_move"));
}

// ---------------------------------------------------------------- security terminal

struct Terminal : ::testing::Test {
    // These members set up a player with a collider and a terminal five units ahead. The player's
    // recorder is needed because the end of the hack is also announced to the player.
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::Sent hud = vtest::sent_at(messages, w, "Hud", "ingamegui");
    test::Sent fade = vtest::sent_at(messages, w, "Fade", "fade_manager");
    eng::GameObject& player = vtest::object_at(w, "Player", "Player");
    test::Sent to_player = test::sent_to(messages, player);
    eng::BoxCollider& player_body = player.add_component<eng::BoxCollider>();
    eng::GameObject& terminal = vtest::object_at(w, "Terminal", "", eng::Vec3(0, 0, 5));
    computer_controller& computer = terminal.add_component<computer_controller>();
    eng::GameObject& dummy = vtest::object_at(w, "Dummy", "", eng::Vec3(0), &terminal);
    eng::GameObject& cam = vtest::object_at(w, "Cam", "", eng::Vec3(0), &terminal);

    // Starts the hack for every Terminal test by calling the trigger handler directly, after one
    // step, so no test has to walk the player into the collider. The figure and the camera are
    // hidden first, so that their activation can be seen.
    Terminal() {
        terminal.add_component<eng::BoxCollider>().is_trigger = true;
        dummy.set_active(false);
        cam.set_active(false);
        computer.dummy_player = {dummy.ref()};  // weapon 1 has no figure of its own: the last one serves
        computer.cam_obj = cam.ref();
        r.step();
        computer.on_trigger_enter(player_body);
    }
};

TEST_F(Terminal, TheHackFillsInExactlyTwoHundredFramesThenTheAlarmAndTimerStart) {
    EXPECT_TRUE(r.log().contains("no dummy_player for weapon 1"));
    EXPECT_EQ(terminal.layer(), eng::layer_from_name("Ignore Raycast"));
    EXPECT_EQ(fade.count("Fade_In_Out"), 1);
    EXPECT_EQ(hud.count("disable_obj"), 1);
    EXPECT_TRUE(dummy.active_self());
    EXPECT_TRUE(cam.active_self());
    // The player gives up its tag for the length of the hack and has it back once the fill is
    // complete.
    EXPECT_FALSE(player.compare_tag("Player"));
    computer.on_trigger_enter(player_body);  // once only
    // The fill is counted in frames: after 199 it is still short of 1, and the next one must end
    // on exactly 1.0. The second trigger call above must not have restarted it.
    r.step(199);
    EXPECT_TRUE(computer.start_fill);
    EXPECT_LT(computer.total_time, 1.0f);
    r.step();
    EXPECT_FALSE(computer.start_fill);
    EXPECT_EQ(computer.total_time, 1.0f);
    EXPECT_TRUE(computer.timer_start);
    EXPECT_EQ(fade.count("Fade_In_Out"), 2);
    EXPECT_FALSE(dummy.active_self());
    EXPECT_TRUE(player.compare_tag("Player"));
    EXPECT_EQ(to_player.count("show_mesh"), 1);
    EXPECT_EQ(hud.count("activate_obj"), 1);
    EXPECT_EQ(hud.texts({"ShowObjectiveStatus"}),
              (std::vector<std::string>{"ShowObjectiveStatus(Disable All Security Cameras Using A Terminal)",
                                        "ShowObjectiveStatus(Find The Tower And Disable All The Alarms)"}));
    EXPECT_EQ(hud.count("Objective_Completed"), 1);
}

TEST_F(Terminal, TheEscapeTimerLosesTheMissionOnceBelowOneSecond) {
    // The constructor has already begun the hack, so 200 frames complete it and leave the escape
    // timer running.
    r.step(200);
    // The value is 1.025 seconds. One frame takes it to about 1.008, which is still enough, and
    // the second to about 0.992, which loses the mission.
    computer.timeLeft = 1.0f + 1.5f / 60.0f;  // one frame more still leaves a second
    r.step();
    EXPECT_EQ(hud.count("game_lost_called"), 0);
    r.step();
    EXPECT_LT(computer.timeLeft, 1.0f);
    EXPECT_EQ(hud.count("game_lost_called"), 1);
    r.step(10);
    EXPECT_EQ(hud.count("game_lost_called"), 1);
}

}  // namespace
