// Helicopters: the attack helicopter's destination and opening fire, the gunship's
// health threshold and one counted kill, route followers looping over their
// way-points with the marker effects, and the shuttle's one blast per leg.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/mission/game_manager.h"
#include "game/mission/tutorial/tutorial.h"
#include "game/vehicles/heli_controller.h"
#include "game/vehicles/destructible_gunship.h"
#include "game/vehicles/heli_routes.h"
#include "game/vehicles/shuttle_helicopter.h"
#include "game/vehicles/speed_giver.h"
#include "vehicles_fixture.h"

namespace {

// Flies helicopters and a boat through worlds of bare objects and checks where they go, what they
// fire or release, and how they are destroyed. The base fixture holds the world and the message
// recorders; the gunship and route fixtures add their own objects to it, and the shuttle test uses
// it as it is. Spawn points, destinations and route containers are found by tag, so tests place
// them before the first step of the vehicle that needs them. The kill counter and the tutorial
// flag are statics, outside the world that each test builds.
struct Helicopters : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    vtest::WaveCheckCounter& wave_check = vtest::object_at(w, "Env", "env").add_component<vtest::WaveCheckCounter>();
    // Records the messages to the same object that carries the wave counter, so wave_check has to
    // be declared first.
    test::Sent env = test::sent_to(messages, wave_check.game_object());
    test::Sent hud = vtest::sent_at(messages, w, "Hud", "ingamegui");
    test::Sent voice = vtest::sent_at(messages, w, "Voice", "interactive_sound");

    // A helicopter at the spawner's place whose gun is a bare object.
    heli_controller& attack_heli(int spawn_id, test::Sent& gun) {
        // The helicopter is placed 500 units back, far from the spawn points the tests use, so a
        // move to a spawn point can't be missed. No step is taken here; the caller does that once
        // its points are in place.
        eng::GameObject& heli = vtest::object_at(w, "Heli", "Enemy", eng::Vec3(0, 30, -500));
        auto& c = heli.add_component<heli_controller>();
        eng::GameObject& g = vtest::object_at(w, "Gun", "", eng::Vec3(0), &heli);
        gun = test::sent_to(messages, g);
        c.weapon = g.ref();
        w.send_message(heli, "my_spawn_id", spawn_id);
        return c;
    }
};

TEST_F(Helicopters, AnAttackHelicopterFliesToItsDestinationTurnsToThePlayerAndOpensFire) {
    // There is only one spawn point, so spawn number 1 shows its effect in the destination, the
    // second child at (0, 30, 60).
    vtest::points_holder(w, "heli_spawn_pos", {{0, 30, 0}});
    vtest::points_holder(w, "heli_dest_pos", {{200, 30, 0}, {0, 30, 60}, {-200, 30, 0}});
    vtest::object_at(w, "Player", "Player", eng::Vec3(0, 0, -100));
    test::Sent gun;
    heli_controller& heli = attack_heli(1, gun);
    r.step();
    EXPECT_TRUE(heli.flying);
    EXPECT_NEAR(heli.transform().position().z, 0.08f, 0.01f);  // moved from spawn point 0, not the spawner's place

    r.step(60 * 10);
    EXPECT_FALSE(heli.flying);
    EXPECT_FALSE(heli.need_rotation);
    EXPECT_LT(eng::distance(heli.transform().position(), eng::Vec3(0, 30, 60)), heli_controller::arrival_distance);
    EXPECT_EQ(gun.count("start_firing"), 1);
    // The player lies opposite to the direction of flight, so the helicopter must turn round on
    // arrival. A dot product of two unit vectors above 0.99 means it faces the player to within
    // about 8 degrees.
    const eng::Vec3 to_player = eng::normalized(eng::Vec3(0, 0, -100) - heli.transform().position());
    EXPECT_GT(eng::dot(to_player, heli.transform().forward()), 0.99f);
}

TEST_F(Helicopters, ASpawnNumberOutsideTheDestinationsPicksOneAtRandom) {
    vtest::points_holder(w, "heli_spawn_pos", {{0, 30, 0}});
    eng::GameObject& dests = vtest::points_holder(w, "heli_dest_pos", {{100, 30, 0}, {0, 30, 100}});
    // The valid numbers are 0 and 1: -1 lies below them, 2 is the first past the end and 5 is
    // further out.
    for (int id : {-1, 2, 5}) {
        test::Sent gun;
        heli_controller& heli = attack_heli(id, gun);
        r.step();
        const eng::GameObject* target = heli.temp_target.get();
        ASSERT_NE(target, nullptr) << "id " << id;
        EXPECT_TRUE(target->transform().is_child_of(dests)) << "id " << id;
    }
}

// The hull and the gun hang under the vehicle object, while the carried soldier and the wandering
// points stand outside it. Removing the vehicle therefore can't account for what happens to those
// two; the ship has to deal with them itself.
struct Gunship : Helicopters {
    eng::GameObject& vehicle = vtest::object_at(w, "Vehicle", "");
    eng::GameObject& body = vtest::object_at(w, "Body", "Enemy", eng::Vec3(0), &vehicle);
    destructible_gunship& ship = body.add_component<destructible_gunship>();
    test::Sent carried = vtest::sent_at(messages, w, "Carried", "enemy_soldier");
    eng::GameObject& wander = vtest::object_at(w, "Wander", "");
    test::Sent gun = vtest::sent_at(messages, w, "Gun", "", eng::Vec3(0), &vehicle);

    Gunship() {
        ship.enemy_in_tower = {carried.target, eng::ObjectRef()};  // one already removed
        ship.wandering_points_to_destroy = wander.ref();
        ship.weapon = gun.target;
        r.step();
    }
};

TEST_F(Gunship, FiresFromTheStartAndSurvivesAtZeroHealthUntilTheNextHit) {
    EXPECT_EQ(gun.count("start_firing"), 1);
    // The empty entry is counted too, so enemy_count is the length of the list and not the number
    // of soldiers alive.
    EXPECT_EQ(ship.enemy_count, 2);
    // This takes the full 999 points and leaves exactly 0, which is not yet a kill; the next point
    // of damage is.
    w.send_message(body, "damage_is", 999);
    r.step();
    EXPECT_EQ(ship.total_health, 0);
    EXPECT_FALSE(ship.is_destroyed);
    EXPECT_EQ(vtest::count_named(w, "Vehicle"), 1);

    vtest::send_in_one_frame(r, body, {{"damage_is", 1.0f}, {"damage_is", 50.0f}});  // the second is ignored
    EXPECT_EQ(GameManager::heli_destroyed, 1);
    EXPECT_EQ(vtest::count_named(w, "Vehicle"), 0);  // the parent goes, and the body with it
    EXPECT_EQ(vtest::count_named(w, "Wander"), 0);
    EXPECT_EQ(voice.count("building_blast_sound"), 1);
    // The carried soldier dies with it, however small the last hit was.
    EXPECT_EQ(carried.numbers("damage_is"), std::vector<float>{destructible_gunship::carried_lethal_damage});
    // The wave check sees no enemy vehicle left.
    EXPECT_EQ(wave_check.enemies_at_wave_check, std::vector<int>{0});
}

TEST_F(Gunship, RocketsAndAirStrikesDestroyItOutrightAndBadDamageIsIgnored) {
    // Arithmetic with a NaN gives a NaN, and comparisons with zero then fail, so such a hit has to
    // be turned away before it reaches the health.
    w.send_message(body, "damage_is", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(r.log().contains("not a number"));
    EXPECT_EQ(ship.total_health, 999);
    // Either message is enough to destroy the ship, and the two in one frame still count as one
    // kill.
    vtest::send_in_one_frame(r, body, {{"explode_barrel", 0.0f}, {"die_with_air_strike", 0.0f}});
    EXPECT_EQ(GameManager::heli_destroyed, 1);
    EXPECT_EQ(vtest::count_named(w, "Vehicle"), 0);
}

// ---------------------------------------------------------------- routes

struct Routes : Helicopters {
    // A route container tagged `tag` with way-points on a big square, 1 to 4.
    eng::GameObject& route(const char* tag) {
        eng::GameObject& container = vtest::object_at(w, "Route", tag, eng::Vec3(0, 40, 0));
        const eng::Vec3 corners[] = {{0, 40, 300}, {300, 40, 300}, {300, 40, 0}, {0, 40, 0}};
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& p = vtest::object_at(w, ("W" + std::to_string(i + 1)).c_str(), "", corners[i], &container);
            p.add_component<speed_giver>().speed = 40.0f;
        }
        return container;
    }
    // Way-points are numbered from 1 and children from 0, so marker 2 is child 1. The result is
    // dereferenced without a check, so the number must be from 1 to 4.
    speed_giver& marker(eng::GameObject& container, int way_point) {
        return *container.transform().child(way_point - 1)->get_component<speed_giver>();
    }
    template <class Follower>
    Follower& follower(const char* name = "Bird") {
        // Sets the damping before the first step, and lets the helicopter and boat followers share
        // one starting place, which the tests compare with later.
        eng::GameObject& o = vtest::object_at(w, name, "", eng::Vec3(0, 40, -20));
        auto& f = o.add_component<Follower>();
        f.damping = 4.0f;
        return f;
    }
    // The way-points the follower heads for, one entry per change, over some frames.
    std::vector<int> visits(route_follower& f, int frames) {
        // Steps before it reads, so the value held before the first frame is not recorded. Frames
        // with current_pt at 1, 1, 2, 2, 3 give {1, 2, 3}.
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            r.step();
            if (seen.empty() || seen.back() != f.current_pt) seen.push_back(f.current_pt);
        }
        return seen;
    }
};

TEST_F(Routes, TheFollowerLoopsOverTheWayPointsNeverTheContainerAndReleasesAWaveAtEach) {
    route("heli_wandering_pos");
    auto& bird = follower<heli_route_follower>();
    // Two minutes of frames, enough for a lap and a half. The first six entries must wrap from 4
    // to 1, and a 0 among them would mean that the container was taken for a way-point.
    const std::vector<int> seen = visits(bird, 60 * 120);
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 6), (std::vector<int>{1, 2, 3, 4, 1, 2}));
    // One wave for each entry, the very first heading included.
    EXPECT_EQ(env.count("show_enemy"), static_cast<int>(seen.size()));
}

TEST_F(Routes, TheBoatReleasesWavesOnlyAtInterjectionPointsWhenBoosted) {
    eng::GameObject& container = route("boat_wandering_pos");
    // Point 2 is the only interjection point and has a speed of its own, while the other three
    // keep the 40 that the boat takes up after its first step.
    marker(container, 2).interjection_point = true;
    marker(container, 2).speed = 25.0f;
    auto& boat = follower<boat_route_follower>("Boat");
    r.step();
    EXPECT_EQ(boat.chasing_speed, 40.0f);
    w.send_message(boat.game_object(), "increase_speed");
    EXPECT_EQ(boat.chasing_speed, route_follower::boost_speed);
    const std::vector<int> seen = visits(boat, 60 * 40);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(env.count("show_enemy"), 1);  // at point 2, where the boost ended
    EXPECT_FALSE(boat.increase_speed_bool);
}

TEST_F(Routes, AFailPointLosesTheMissionAndAnAlertPointStartsTheSoldiers) {
    eng::GameObject& container = route("heli_wandering_pos");
    marker(container, 1).can_alert = true;
    marker(container, 2).can_fail_level = true;
    test::Sent soldier = vtest::sent_at(messages, w, "Soldier", "enemy_soldier");
    auto& bird = follower<heli_route_follower>();
    visits(bird, 60 * 20);
    // Reaching point 3 proves that both markers were passed, and that a fail point doesn't hold
    // this follower as it does the truck. Each effect is then expected once.
    ASSERT_GE(bird.current_pt, 3);
    EXPECT_EQ(soldier.count("start_action"), 1);
    EXPECT_EQ(hud.count("game_lost_called"), 1);
}

TEST_F(Routes, TheTutorialHoldsTheFollowerInPlace) {
    route("heli_wandering_pos");
    auto& bird = follower<heli_route_follower>();
    // The flag is a static that outlives the world, so it is cleared again below; that also shows
    // the follower setting off once the tutorial is over.
    tutorial::is_tut_running = true;
    r.step(30);
    EXPECT_EQ(bird.transform().position(), eng::Vec3(0, 40, -20));
    tutorial::is_tut_running = false;
    r.step(30);
    EXPECT_NE(bird.transform().position(), eng::Vec3(0, 40, -20));
}

TEST_F(Routes, AMissingContainerOrEnvLeavesItStandingWithOneLine) {
    auto& bird = follower<heli_route_follower>();
    r.step(20);
    EXPECT_TRUE(r.log().contains("heli_wandering_pos Container Could not found"));
    EXPECT_FALSE(bird.is_moving);
    EXPECT_EQ(bird.transform().position(), eng::Vec3(0, 40, -20));

    // The step after this lets the removal go through, so the boat created next starts with a
    // route but with no env to find.
    eng::destroy(wave_check.game_object());
    r.step();
    route("boat_wandering_pos");
    auto& boat = follower<boat_route_follower>("Boat");
    r.step();
    EXPECT_TRUE(r.log().contains("Bird_Movement_1 ::: Not able to get env"));
    EXPECT_TRUE(boat.is_moving);  // it still flies, without marker effects
}

TEST_F(Routes, TheRouteStartFliesStraightToTheFirstPointThenHandsOver) {
    route("heli_wandering_pos");
    // Starts 20 units short of the first way-point, so at speed 20 the 60 frames below are about
    // the length of the trip.
    eng::GameObject& heli = vtest::object_at(w, "RouteHeli", "", eng::Vec3(0, 40, 280));
    auto& start = heli.add_component<heli_movement>();
    start.speed = 20.0f;
    auto& bird = heli.add_component<heli_route_follower>();
    // Both components move the same object, so the follower stays disabled until heli_movement
    // arrives, switches itself off and enables it.
    bird.set_enabled(false);
    r.step(60);
    EXPECT_TRUE(start.reached);
    EXPECT_FALSE(start.enabled());
    EXPECT_TRUE(bird.enabled());
}

// ---------------------------------------------------------------- shuttle

TEST_F(Helicopters, TheShuttleDropsOneBlastHalfWayOnEveryLegAndAlternatesItsLegs) {
    const eng::PrefabRef blast = vtest::prefab(r, "blast", R"({"name": "Blast"})");
    eng::GameObject& a = vtest::object_at(w, "A", "", eng::Vec3(0, 30, 0));
    eng::GameObject& b = vtest::object_at(w, "B", "", eng::Vec3(100, 30, 0));
    // Placed off the line between A and B, so standing at A after one step shows that the shuttle
    // was put there.
    eng::GameObject& heli = vtest::object_at(w, "Shuttle", "heli_move", eng::Vec3(50, 0, 50));
    auto& rotor = heli.add_component<eng::AudioSource>();
    rotor.clip = eng::AssetId{"clip", "voice/noises/heli_fire"};
    rotor.loop = true;
    auto& s = heli.add_component<shuttle_helicopter>();
    s.start_point = a.ref();
    s.end_point = b.ref();
    s.blast_prefab = blast;
    r.step();
    EXPECT_EQ(heli.transform().position(), a.transform().position());
    EXPECT_GE(s.speed, shuttle_helicopter::min_speed);
    EXPECT_LE(s.speed, shuttle_helicopter::max_speed);
    // Half of the 100 units between the two ends.
    EXPECT_EQ(s.mid_distance, 50.0f);

    w.send_to_tagged("heli_move", "hili_start");
    EXPECT_EQ(s.target, b.ref());
    EXPECT_TRUE(heli.get_component<eng::AudioSource>()->is_playing());
    std::vector<float> blast_x;
    // Starts with the current target and gains an entry at each change, so the last entry is the
    // leg still being flown.
    std::vector<eng::ObjectRef> legs{s.target};
    for (int i = 0; i < 60 * 30; ++i) {
        const int before = vtest::count_named(w, "Blast");
        r.step();
        if (vtest::count_named(w, "Blast") > before) blast_x.push_back(heli.transform().position().x);
        if (legs.back() != s.target) legs.push_back(s.target);
    }
    ASSERT_GE(legs.size(), 3u);
    EXPECT_EQ(legs[1], a.ref());
    EXPECT_EQ(legs[2], b.ref());
    ASSERT_GE(blast_x.size(), 2u);
    // With legs B, A, B two are finished: that makes two blasts, or three if `once` says the
    // running leg has already dropped its own.
    EXPECT_EQ(blast_x.size(), legs.size() - 1 + (s.once ? 1 : 0));  // one per finished leg, and the running one
    // The position is read after the step that dropped the blast, so it may be up to one frame's
    // flight past the middle. The speed varies from run to run, so the bound uses the highest.
    for (float x : blast_x) EXPECT_NEAR(x, 50.0f, shuttle_helicopter::max_speed / 60.0f + 0.01f);

    w.send_message(heli, "disable_heli");
    EXPECT_FALSE(heli.get_component<eng::AudioSource>()->is_playing());
}

}  // namespace
