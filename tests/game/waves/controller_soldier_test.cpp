// Clip-driven controller soldiers and paratroopers: the drop and landing, one
// bullet per pass of the shooting clip with every fifth at where the player first
// stood, the hit steps, blasts passed on by heavy projectiles, and the figure's pose.
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/clip_player.h"
#include "engine/figure.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/controller_soldiers.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/projectile_damage.h"
#include "game/mission/consumables/thrown_grenade.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "waves_fixture.h"

namespace {

const eng::Vec3 player_at(0.0f, 0.0f, 30.0f);
const eng::Vec3 camera_at(0.0f, 1.6f, 30.0f);

struct Soldiers : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    eng::GameObject& player = test::object_at(w, "Player", "Player", player_at);
    eng::GameObject& camera = test::object_at(w, "Camera", "MainCamera", camera_at);

    enemy_controller& spawn(const char* prefab, eng::Vec3 at) {
        eng::GameObject* o = w.instantiate(w.load_prefab(prefab), at, eng::quat_identity);
        EXPECT_NE(o, nullptr);
        return *o->get_component<enemy_controller>();
    }
    // Bullets newly in the world since the last call, with their targets.
    std::vector<eng::Vec3> new_bullets() {
        std::vector<eng::Vec3> out;
        w.for_each_object([&](eng::GameObject& o) {
            auto* b = o.get_component<enemy_bullet_mover>();
            if (b && seen_.emplace(o.id().serial, true).second) out.push_back(b->target);
        });
        return out;
    }

private:
    std::map<std::uint32_t, bool> seen_;
};

TEST_F(Soldiers, AParatrooperFloatsDownOnEveryFifthFrameLandsAndOpensFire) {
    enemy_controller& para = spawn("enemies/paratrooper", eng::Vec3(4.0f, 10.0f, 0.0f));
    eng::GameObject& o = para.game_object();
    EXPECT_FLOAT_EQ(o.transform().position().y, 60.0f);

    std::vector<int> moved_on;
    float last_y = 60.0f;
    for (int frame = 1; frame <= 20; ++frame) {
        r.step();
        if (o.transform().position().y != last_y) moved_on.push_back(frame);
        last_y = o.transform().position().y;
    }
    EXPECT_EQ(moved_on, (std::vector<int>{5, 10, 15, 20}));
    EXPECT_NEAR(last_y, 60.0f - 4 * 45.0f / 60.0f, 1e-4f);
    EXPECT_EQ(para.get_component<eng::Figure>()->pose, "idle");
    EXPECT_TRUE(para.parachute_obj->active_self());
    EXPECT_TRUE(new_bullets().empty());

    ASSERT_TRUE(r.step_until([&] { return !para.parachute_obj->active_self(); }, 600));
    EXPECT_NEAR(o.transform().position().y, 9.7f, 0.2f);  // close to its place, lowered by 0.3
    EXPECT_TRUE(para.is_running);
    r.step(25);
    EXPECT_TRUE(para.is_running);  // half a second on the ground first
    r.step(10);
    EXPECT_FALSE(para.is_running);
    EXPECT_FLOAT_EQ(o.transform().position().y, 9.7f);  // it settled there meanwhile
    EXPECT_EQ(para.current_animation, "shoot");
    r.step(2);
    EXPECT_EQ(new_bullets().size(), 1u);
    EXPECT_EQ(para.get_component<eng::Figure>()->pose, "fire");
}

TEST_F(Soldiers, AStandingSoldierWaitsForTheAlarmAndEveryFifthBulletFliesToWhereThePlayerStood) {
    enemy_controller& s = spawn("enemies/controller_soldier", eng::Vec3(0, 0, 0));
    r.step(60);
    EXPECT_TRUE(new_bullets().empty());
    EXPECT_EQ(s.current_animation, "stand_ready");

    player.transform().set_position(eng::Vec3(40, 0, 0));  // the soldier keeps the first position
    w.send_message(s.game_object(), "start_shooting");
    std::vector<eng::Vec3> targets;
    ASSERT_TRUE(r.step_until([&] {
        for (eng::Vec3 t : new_bullets()) targets.push_back(t);
        return targets.size() >= 10;
    }, 60 * 10));
    for (int n = 1; n <= 10; ++n) {
        const eng::Vec3 t = targets[n - 1];
        if (n % 5 == 0) {
            EXPECT_EQ(t, player_at) << "bullet " << n;
        } else {
            EXPECT_GE(t.x - camera_at.x, -2.0f);
            EXPECT_LE(t.x - camera_at.x, 1.0f);
            EXPECT_EQ(t.x, std::floor(t.x));
            EXPECT_GE(t.y - camera_at.y, -1.5f - 1e-5f);
            EXPECT_LE(t.y - camera_at.y, 0.5f + 1e-5f);
            EXPECT_FLOAT_EQ(t.z, camera_at.z);
        }
    }
    EXPECT_EQ(s.get_component<eng::Figure>()->pose, "fire");
}

TEST_F(Soldiers, DamageIsTruncatedAndADeadSoldierDiesOnce) {
    enemy_controller& s = spawn("enemies/controller_soldier", eng::Vec3(0, 0, 0));
    r.step();
    w.send_message(s.game_object(), "damage_is", 99.9f);
    EXPECT_EQ(s.health_value, 1);
    EXPECT_FALSE(s.is_dead);

    w.send_message(s.game_object(), "damage_is", 5.0f);
    EXPECT_TRUE(s.is_soldier_dead);
    EXPECT_TRUE(s.game_object().compare_tag(eng::Name("dead_soldier")));
    EXPECT_EQ(GameManager::soldier_killed, 1);

    w.send_message(s.game_object(), "damage_is", 50.0f);
    w.send_message(s.game_object(), "die_with_air_strike");
    EXPECT_EQ(s.health_value, -4);  // a body takes no more hits
    eng::GameObject& grenade = test::object_at(w, "Grenade", "Bullet");
    test::Sent projectile = test::sent_to(messages, grenade);
    s.projectile_hit(50, grenade);
    EXPECT_EQ(s.health_value, -54);  // a projectile still subtracts ...
    EXPECT_EQ(GameManager::soldier_killed, 1);  // ... but kills no second time
    EXPECT_EQ(projectile.count("Active"), 0);

    r.step(30);
    EXPECT_EQ(s.get_component<eng::Figure>()->pose, "fall");
    r.step(60);
    EXPECT_EQ(s.get_component<eng::Figure>()->pose, "dead");
    eng::ObjectRef body = s.game_object().ref();
    r.step_seconds(3.0);
    EXPECT_FALSE(body.alive());  // removed 4 s after death
}

TEST_F(Soldiers, AHeavyProjectileBlastsTheOthersWithinFifteenUnits) {
    enemy_controller& hit = spawn("enemies/controller_soldier", eng::Vec3(0, 0, 0));
    enemy_controller& near = spawn("enemies/controller_soldier", eng::Vec3(10, 0, 0));
    enemy_controller& far = spawn("enemies/paratrooper", eng::Vec3(25, -50, 0));  // dropped to y = 0
    r.step();
    eng::GameObject& grenade = test::object_at(w, "Grenade", "Bullet");
    test::Sent projectile = test::sent_to(messages, grenade);

    hit.projectile_hit(100, grenade);
    EXPECT_TRUE(hit.is_soldier_dead);
    EXPECT_EQ(projectile.count("Active"), 1);
    EXPECT_TRUE(near.is_soldier_dead);
    EXPECT_FALSE(near.get_component<eng::Rigidbody>()->is_kinematic);
    EXPECT_EQ(far.health_value, 100);
    EXPECT_EQ(GameManager::soldier_killed, 2);

    w.send_message(far.game_object(), "start_shooting");  // paratroopers do not wait for alarms
    EXPECT_TRUE(far.is_running);
}

// A projectile tagged "Bullet" flown into a soldier's trigger hurts by the Damage it carries
// (50 without one); one above 80 blasts the soldiers around as well.
TEST_F(Soldiers, AProjectileEnteringASoldierHurtsByTheDamageItCarries) {
    struct Case {
        const char* what;
        int carried;  // -1: no Damage component
        int health_left;
        int neighbour_health;
    };
    const Case cases[] = {
        {"no Damage component", -1, 50, 100},
        {"a light projectile", 30, 70, 100},
        {"exactly 80", 80, 20, 100},
        {"a heavy projectile", 120, -20, 0},
    };
    for (const Case& c : cases) {
        enemy_controller& hit = spawn("enemies/controller_soldier", eng::Vec3(0, 0, 0));
        enemy_controller& near = spawn("enemies/controller_soldier", eng::Vec3(8, 0, 0));
        r.step();
        eng::GameObject& shot = test::object_at(w, "Grenade", "Bullet", eng::Vec3(0, 1, -5));
        shot.add_component<eng::SphereCollider>().is_trigger = true;
        if (c.carried >= 0) shot.add_component<projectile_damage>().Damage = c.carried;
        r.step();
        shot.transform().set_position(eng::Vec3(0, 1, 0));  // flies into the soldier
        r.step(3);
        EXPECT_EQ(hit.health_value, c.health_left) << c.what;
        EXPECT_EQ(near.health_value, c.neighbour_health) << c.what;
        for (eng::GameObject* o : {&hit.game_object(), &near.game_object(), &shot}) eng::destroy(*o);
        r.step();
    }
}

// The player's grenade is such a projectile: thrown at a soldier it enters his trigger first,
// and its Damage of 100 throws the soldiers beyond its own blast as well.
TEST_F(Soldiers, AGrenadeThrownAtOneSoldierBlastsTheOthersBeyondItsOwnReach) {
    enemy_controller& hit = spawn("enemies/controller_soldier", eng::Vec3(0, 0, 0));
    enemy_controller& beyond_blast = spawn("enemies/controller_soldier", eng::Vec3(12, 0, 0));
    enemy_controller& far = spawn("enemies/controller_soldier", eng::Vec3(0, 0, 20));
    r.step();
    eng::GameObject* grenade = w.instantiate(w.load_prefab("mission/grenade"), eng::Vec3(0, 1.4f, -6), eng::quat_identity);
    ASSERT_NE(grenade, nullptr);
    grenade->get_component<thrown_grenade>()->velocity = eng::Vec3(0, 2, 12);
    ASSERT_TRUE(r.step_until([&] { return hit.is_soldier_dead; }, 120));
    EXPECT_TRUE(beyond_blast.is_soldier_dead);
    EXPECT_FALSE(beyond_blast.get_component<eng::Rigidbody>()->is_kinematic);  // thrown by the blast
    EXPECT_FALSE(far.is_soldier_dead);
}

TEST_F(Soldiers, NothingHappensWhileTheMissionIsNotInPlay) {
    eng::GameObject& hud = test::object_at(w, "HUD", "ingamegui");
    InGameGUI& gui = hud.add_component<InGameGUI>();
    enemy_controller& para = spawn("enemies/paratrooper", eng::Vec3(0, 0, 0));
    r.step();
    gui.Mode = -1;  // behind the start panel
    r.step(30);
    EXPECT_FLOAT_EQ(para.game_object().transform().position().y, 50.0f);
    gui.Mode = 0;
    r.step(5);
    EXPECT_LT(para.game_object().transform().position().y, 50.0f);
}

}  // namespace
