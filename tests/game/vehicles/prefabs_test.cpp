// The vehicle prefabs of the game's assets on a small range: each one loads, the
// spawner's helicopter flies to its destination and fires enemy bullets and rockets
// until a player rocket brings it down, and the armoured car drives over the navmesh.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/physics_world.h"
#include "game/mission/game_manager.h"
#include "game/vehicles/enemy_truck.h"
#include "game/vehicles/heli_controller.h"
#include "game/vehicles/humvee_controller.h"
#include "game/weapons/gun.h"
#include "game/weapons/player_bullet_mover.h"
#include "vehicles_fixture.h"

namespace {

// Runs the game's own vehicle prefabs with real physics, navmesh and projectiles, where bare
// objects would hide a mistake in the assets. Tests that need ground or points to fly and drive to
// call range() first, then spawn a vehicle and send it the spawn number. Shots are found by
// counting projectile objects by name, and kills through the GameManager counters and the wave
// check of the fixture's env object.
struct Prefabs : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    vtest::WaveCheckCounter& env = vtest::object_at(w, "Env", "env").add_component<vtest::WaveCheckCounter>();
    test::Sent hud = vtest::sent_at(messages, w, "Hud", "ingamegui");
    eng::GameObject& player = vtest::object_at(w, "Player", "Player", eng::Vec3(0, 1, -20));

    // Gives null both when the prefab can't be instantiated and when no navmesh can be built from
    // it, so one assertion in the test covers the two. It must come before a vehicle that drives
    // on the navmesh.
    eng::GameObject* range() {
        const auto file = std::filesystem::path(MM_TEST_DIR) / "fixtures" / "vehicle_range.json";
        eng::GameObject* root = w.instantiate(eng::read_prefab_file(w, file, "test/vehicle_range"));
        if (root && !eng::build_navmesh_from(*root)) return nullptr;
        return root;
    }
    eng::GameObject* spawn(const char* id, eng::Vec3 at) {
        return w.instantiate(w.load_prefab(id), at, eng::quat_identity);
    }
    // Counts only the projectiles that exist at this moment, so it serves to catch the first shot
    // and not to total them.
    int shots() { return vtest::count_named(w, "SoldierBullet") + vtest::count_named(w, "EnemyRocket"); }
};

TEST_F(Prefabs, EveryVehiclePrefabLoadsAndRunsAFewFrames) {
    ASSERT_NE(range(), nullptr);
    for (const char* id : {"prefab:vehicles/attack_heli", "prefab:vehicles/gunship", "prefab:vehicles/route_heli",
                           "prefab:vehicles/patrol_boat", "prefab:vehicles/shuttle_heli", "prefab:vehicles/humvee",
                           "prefab:vehicles/humvee_wreck", "prefab:vehicles/enemy_rocket",
                           "prefab:vehicles/enemy_truck", "prefab:vehicles/background_car",
                           "prefab:vehicles/security_terminal", "prefab:vehicles/parked_heli",
                           "prefab:vehicles/vehicle_blast"}) {
        EXPECT_NE(spawn(id, eng::Vec3(0, 0, 0)), nullptr) << id;
    }
    r.step(10);
    // A prefab may load and still report trouble in its first frames, so the log must hold no
    // error after ten of them.
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

TEST_F(Prefabs, TheAttackHelicopterFiresAtThePlayerUntilARocketBringsItDown) {
    ASSERT_NE(range(), nullptr);
    eng::GameObject* heli = spawn("prefab:vehicles/attack_heli", eng::Vec3(0, 0, 0));
    ASSERT_NE(heli, nullptr);
    w.send_message(*heli, "my_spawn_id", 1);
    // Kept because the helicopter is destroyed during the test: the reference then tests false,
    // while the plain pointer would dangle.
    const eng::ObjectRef heli_ref = heli->ref();
    // The wait ends in the frame of the first shot, so the next checks show that it had arrived
    // and finished turning before it fired.
    ASSERT_TRUE(r.step_until([&] { return shots() > 0; }, 60 * 60));
    const heli_controller* c = heli_ref->get_component<heli_controller>();
    EXPECT_LT(eng::distance(heli_ref->transform().position(), eng::Vec3(40, 30, 60)), heli_controller::arrival_distance);
    EXPECT_FALSE(c->need_rotation);

    // The rifle's rocket, aimed at the hull: it delivers "explode_barrel" on arrival.
    eng::GameObject* rocket = spawn("prefab:player/rocket", player.transform().position());
    ASSERT_NE(rocket, nullptr);
    auto* mover = rocket->get_component<player_bullet_mover>();
    // No gun launches this rocket, so the test gives it both the object to hit and the point to
    // fly to.
    mover->target_object = heli_ref;
    mover->set_target(heli_ref->transform().position());
    ASSERT_TRUE(r.step_until([&] { return !heli_ref; }, 120));
    EXPECT_EQ(GameManager::heli_destroyed, 1);
    EXPECT_EQ(env.enemies_at_wave_check, std::vector<int>{0});
}

// A helicopter brought down by a rocket leaves a blast that hurts the soldiers around it:
// those close by die, those a little farther off are wounded, the rest are spared.
TEST_F(Prefabs, ARocketedGunshipsBlastHurtsTheSoldiersAroundIt) {
    eng::GameObject* ship = spawn("prefab:vehicles/gunship", eng::Vec3(0, 5, 0));
    ASSERT_NE(ship, nullptr);
    // The three recorders stand 2, 8 and 30 units from the ship, one for each outcome: 1500
    // damage, 50 damage and none.
    test::Sent near = vtest::sent_at(messages, w, "Near", "enemy_soldier", eng::Vec3(2, 5, 0));
    test::Sent wounded = vtest::sent_at(messages, w, "Wounded", "enemy_soldier", eng::Vec3(0, 5, 8));
    test::Sent spared = vtest::sent_at(messages, w, "Spared", "enemy_soldier", eng::Vec3(0, 5, 30));
    r.step();
    w.send_message(*ship, "explode_barrel");
    r.step(3);
    EXPECT_EQ(GameManager::heli_destroyed, 1);
    // The list must hold exactly one value, so the soldier is hurt once and not again in each of
    // the three frames.
    EXPECT_EQ(near.numbers("damage_is"), std::vector<float>{1500.0f});
    EXPECT_EQ(wounded.numbers("damage_is"), std::vector<float>{50.0f});
    EXPECT_TRUE(spared.numbers("damage_is").empty());
    EXPECT_EQ(vtest::count_named(w, "BarrelBlast"), 1);
    r.step_seconds(3.0);
    EXPECT_EQ(vtest::count_named(w, "VehicleBlast") + vtest::count_named(w, "BarrelBlast"), 0);  // cleared away
}

TEST_F(Prefabs, TheArmouredCarDrivesOverTheNavmeshAndOpensFire) {
    ASSERT_NE(range(), nullptr);
    eng::GameObject* car = spawn("prefab:vehicles/humvee", eng::Vec3(0, 0, -100));
    ASSERT_NE(car, nullptr);
    w.send_message(*car, "set_spawn_id", 0);
    // The car is removed by the air strike at the end, so later steps go through a reference and
    // not the pointer.
    const eng::ObjectRef car_ref = car->ref();
    r.step(2);
    EXPECT_TRUE(car_ref->get_component<eng::NavMeshAgent>()->is_on_navmesh());
    ASSERT_TRUE(r.step_until([&] { return shots() > 0; }, 60 * 30));
    const humvee_controller* c = car_ref->get_component<humvee_controller>();
    EXPECT_FALSE(c->is_moving);
    // The half unit of leeway allows for the agent moving over a real navmesh, where the halt is
    // less exact than on bare ground.
    EXPECT_LE(eng::distance(car_ref->transform().position(), eng::Vec3(-30, 0, 40)), c->stopping_distance + 0.5f);

    w.send_message(*car_ref, "die_with_air_strike");
    r.step();
    EXPECT_EQ(GameManager::humvee_destroyed, 1);
    EXPECT_EQ(vtest::count_named(w, "HumveeWreck"), 1);
}

TEST_F(Prefabs, TheTrucksBarrelsStopItAndItsBlastWinsTheMission) {
    eng::GameObject* run = spawn("prefab:vehicles/enemy_truck", eng::Vec3(0, 0, 0));
    ASSERT_NE(run, nullptr);
    r.step(60);
    // The spawned root is only a holder, and the truck is its child; the count at the end looks
    // for that child by name.
    eng::GameObject* barrel = run->transform().find("EnemyTruck/Barrel1");
    ASSERT_NE(barrel, nullptr);
    // A sniper level with the bed, across the road, hits the barrel and not the truck under it.
    const eng::Vec3 middle = barrel->transform().position() + eng::Vec3(0, 0.45f, 0);
    // The line starts 60 units to the side at the height of the barrel's middle and uses the guns'
    // own mask, so it meets what a real shot would meet.
    const auto hit = eng::physics().linecast(middle + eng::Vec3(-60, 0, 0), middle, Gun::shot_mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), barrel);
    w.send_message(*barrel, "make_damage", 10);
    // The blast follows the hit by three seconds, 180 frames, and the five extra let its results
    // arrive.
    r.step(60 * 3 + 5);
    EXPECT_EQ(vtest::count_named(w, "EnemyTruck"), 0);
    EXPECT_EQ(hud.count("Mission_Success"), 1);
}

}  // namespace
