// Enemy bullets: the first-frame line test that makes a blocked bullet
// harmless, the turret rule (1 point to the player on arrival), the bullet that
// never got a target, and cover met on the way.
#include <gtest/gtest.h>

#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/render_components.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "enemy_fixture.h"

namespace {

int count_named(eng::World& w, std::string_view name) {
    int n = 0;
    w.for_each_object([&](const eng::GameObject& o) { n += o.name() == name ? 1 : 0; });
    return n;
}

struct Bullets : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& player = w.create_object("Player");
    test::PlayerHealthProbe& health = player.add_component<test::PlayerHealthProbe>();
    const eng::Vec3 shooter{0, 1.5f, 30};

    void SetUp() override {
        player.set_tag(eng::Name("Player"));
        player.set_layer(eng::layer_from_name("Player"));
        player.transform().set_position({0, 1.6f, 0});
        player.add_component<eng::CapsuleCollider>().height = 1.8f;
    }
    eng::GameObject& box(const char* name, eng::Vec3 at, eng::Vec3 size, const char* layer, bool trigger = false) {
        eng::GameObject& o = w.create_object(name);
        o.set_layer(eng::layer_from_name(layer));
        o.set_static(true);
        o.transform().set_position(at);
        auto& c = o.add_component<eng::BoxCollider>();
        c.size = size;
        c.is_trigger = trigger;
        return o;
    }
    // Spawns a bullet the way shooters do: the template, then the target written at once.
    enemy_bullet_mover& fire(const char* prefab, eng::Vec3 target, eng::Vec3 from) {
        eng::GameObject* b = w.instantiate(w.load_prefab(prefab), from, eng::quat_identity);
        auto* mover = b->get_component<enemy_bullet_mover>();
        mover->target = target;
        return *mover;
    }
    int impacts() { return count_named(w, "SoldierBulletImpact"); }
};

TEST_F(Bullets, OnlyTurretBulletsWithAClearLineHurtThePlayer) {
    struct Case {
        const char* prefab;
        float damage;
    };
    for (const Case c : {Case{"enemies/soldier_bullet", 1.0f}, Case{"enemies/soldier_bullet_tracer", 0.0f}}) {
        SCOPED_TRACE(c.prefab);
        health.damage = 0;
        eng::ObjectRef bullet = fire(c.prefab, player.transform().position(), shooter).game_object().ref();
        ASSERT_TRUE(r.step_until([&] { return !bullet.alive(); }, 120));
        EXPECT_LT(eng::time(), 0.5 + 1.0 / 60 * 200);  // 30 units at 150 units a second, not the 5 s timer
        EXPECT_FLOAT_EQ(health.damage, c.damage);
        EXPECT_EQ(impacts(), 0);
    }
}

TEST_F(Bullets, ALineBlockedByCoverEndsAtTheCoverHarmlessly) {
    struct Case {
        const char* blocker_layer;
        const char* blocker_tag;
    };
    // Cover geometry; any other collider that is not the player; the player's own tag on the Cover layer.
    for (const Case c : {Case{"Cover", "wood"}, Case{"Default", "blocker"}, Case{"Cover", "Player"}}) {
        SCOPED_TRACE(std::string(c.blocker_layer) + "/" + c.blocker_tag);
        eng::GameObject& crate = box("Crate", {0.5f, 1.0f, 15}, {3, 3, 1}, c.blocker_layer);
        crate.set_tag(eng::Name(c.blocker_tag));
        r.step();  // the crate joins the physics
        health.damage = 0;
        const int impacts_before = impacts();
        enemy_bullet_mover& b = fire("enemies/soldier_bullet", player.transform().position(), shooter);
        eng::ObjectRef bullet = b.game_object().ref();
        r.step();
        EXPECT_TRUE(b.is_no_damage_bullet);
        EXPECT_EQ(b.target, crate.transform().position());  // the crate's origin, not the hit point
        ASSERT_TRUE(r.step_until([&] { return !bullet.alive(); }, 120));
        EXPECT_FLOAT_EQ(health.damage, 0.0f);
        EXPECT_EQ(impacts(), impacts_before + 1);
        bool above = false;
        w.for_each_object([&](const eng::GameObject& o) {
            if (o.name() == "SoldierBulletImpact")
                above |= eng::approx_equal(o.transform().position(), crate.transform().position() + eng::Vec3(0, 0.8f, 0));
        });
        EXPECT_TRUE(above);
        eng::destroy(crate);
        r.step();
    }
}

TEST_F(Bullets, ABulletWithoutATargetStaysAndGoesAfterFiveSeconds) {
    eng::GameObject* b = w.instantiate(w.load_prefab("enemies/soldier_bullet"), shooter, eng::quat_identity);
    eng::ObjectRef bullet = b->ref();
    r.step_seconds(4.9);
    ASSERT_TRUE(bullet.alive());
    EXPECT_EQ(b->transform().position(), shooter);
    r.step_seconds(0.2);
    EXPECT_FALSE(bullet.alive());
    EXPECT_EQ(r.log().count_containing("no enemy_bullet_positions"), 1);  // the player has no aim points here
}

TEST_F(Bullets, DefaultAimIsACoveringPositionButNeverTheLast) {
    auto& aims = player.add_component<enemy_bullet_positions>();
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& p = w.create_object("Aim" + std::to_string(i), &player);
        p.transform().set_local_position({static_cast<float>(i) + 1.0f, 0, 0});
        aims.covering_positions.push_back(p.ref());
    }
    for (int i = 0; i < 40; ++i) {
        eng::GameObject* b = w.instantiate(w.load_prefab("enemies/soldier_bullet"), shooter, eng::quat_identity);
        auto* mover = b->get_component<enemy_bullet_mover>();
        ASSERT_LT(mover->random_value, 2);
        EXPECT_EQ(mover->target, aims.covering_positions[mover->random_value]->transform().position());
        eng::destroy(*b);
    }
}

TEST_F(Bullets, CoverMetOnTheWayRemovesTheBulletWithTheImpact) {
    box("Smoke", {0, 1.6f, 15}, {6, 6, 8}, "Cover", true);  // a cover trigger the line test does not see
    r.step();
    enemy_bullet_mover& b = fire("enemies/soldier_bullet", player.transform().position(), shooter);
    eng::ObjectRef bullet = b.game_object().ref();
    bool no_damage = b.is_no_damage_bullet;
    ASSERT_TRUE(r.step_until(
        [&] {
            if (!bullet.alive()) return true;
            no_damage = b.is_no_damage_bullet;  // read while the bullet still exists
            return false;
        },
        120));
    EXPECT_FALSE(no_damage);
    EXPECT_FLOAT_EQ(health.damage, 0.0f);
    EXPECT_EQ(impacts(), 1);
}

}  // namespace
