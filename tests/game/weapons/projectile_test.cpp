// player_bullet_mover and rocket_damage_controller: what a bullet or rocket
// delivers on arrival, when it never arrives, the rocket's blast against cover
// by distance, and the rig's projectiles reaching the end of the rifle's ray.
#include <gtest/gtest.h>

#include <set>

#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/message_log.h"
#include "game/weapons/player_bullet_mover.h"
#include "game/weapons/rocket_damage_controller.h"
#include "support/sent.h"
#include "weapons_rig.h"

namespace {

using test::Sent;

// Flies single projectiles in a bare world without the weapon rig: a test places things, launches
// a mover from the origin, steps the runner and reads from the message log who received what. The
// order of the members matters, because w refers to the runner's world and the log is constructed
// from w.
struct Flight : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    eng::CameraShake* shake = nullptr;

    // The camera shake starts disabled, so a later shaking() shows that a rocket set it off.
    void SetUp() override {
        eng::GameObject& cam = w.create_object("Main Camera");
        cam.set_tag(eng::Name("MainCamera"));
        shake = &cam.add_component<eng::CameraShake>();
        shake->set_enabled(false);
    }
    eng::GameObject& thing(const char* name, const char* tag, eng::Vec3 at) {
        eng::GameObject& o = w.create_object(name);
        o.set_tag(eng::Name(tag));
        o.transform().set_position(at);
        return o;
    }
    // Everything the object was sent since the log began (a thing: since it was placed).
    Sent sent(const eng::GameObject& o) const { return Sent{&messages, o.ref(), 0}; }
    // The aim point and the target object are given separately: the first is where the projectile
    // flies, the second is who may receive the delivery. At the default speed a target 20 units
    // away is reached in 20 / 400 = 0.05 s. Only rockets get the explosion prefab.
    player_bullet_mover& launch(eng::GameObject* target, eng::Vec3 to, float damage, bool rocket = false,
                                float speed = 400.0f) {
        eng::GameObject& o = w.create_object(rocket ? "Rocket" : "Bullet");
        player_bullet_mover& m = o.add_component<player_bullet_mover>();
        m.set_target(to);
        m.target_object = target ? target->ref() : eng::ObjectRef();
        m.damage_is = damage;
        m.is_rocket = rocket;
        m.speed = speed;
        if (rocket) m.explosion = w.load_prefab("player/explosion");
        return m;
    }
    int count_named(const char* name) const {
        int n = 0;
        w.for_each_object([&](const eng::GameObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
};

TEST_F(Flight, ABulletDeliversByWhatItWasAimedAt) {
    struct Case {
        const char* name;
        const char* tag;
        const char* soldier_tag;  // the target is a part of a soldier with this tag; null: it stands alone
        // With a group above the soldier, the root of the aimed part is the group, so delivering
        // to the root would miss the soldier.
        bool soldier_in_a_group;  // that soldier stands inside a group (a mission's environment)
        const char* message;      // null: nothing delivered
        // A barrel gets 10 although the bullet carries 1100, so the bullet's own damage is not
        // passed on there.
        float value;
        bool to_soldier;          // delivered to the soldier rather than to the part that was aimed at
    };
    const Case cases[] = {
        {"kit soldier", "AI", nullptr, false, "damage_is", 1100, false},
        {"part of a kit soldier", "body", "AI", false, "damage_is", 1100, false},
        {"explosive barrel", "explosion_barrel", nullptr, false, "make_damage", 10, false},
        {"own soldier", "enemy_soldier", nullptr, false, "damage_is", 1100, false},
        {"part of an own soldier", "body", "enemy_soldier", false, "damage_is", 1100, true},
        {"part of an own soldier inside a group", "head", "enemy_soldier", true, "damage_is", 1100, true},
        {"part of a dead soldier", "body", "dead_soldier", false, nullptr, 0, false},
        {"wall", "Untagged", nullptr, false, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& target = thing("Target", c.tag, {0, 0, 20});
        eng::GameObject* soldier = c.soldier_tag ? &thing("Soldier", c.soldier_tag, {0, 0, 20}) : nullptr;
        if (soldier) target.transform().set_parent(soldier);
        // The soldier is parented last, which puts the whole chain of part, soldier and group
        // under one root.
        if (soldier && c.soldier_in_a_group) soldier->transform().set_parent(&thing("Group", "env", {0, 0, 0}));
        launch(&target, {0, 0, 20}, 1100.0f);
        r.step(10);
        const Sent receiver = sent(c.to_soldier ? *soldier : target);
        if (c.message) {
            ASSERT_EQ(receiver.count(c.message), 1);
            EXPECT_FLOAT_EQ(receiver.last(c.message)->arg.number(), c.value);
        }
        // A set, because these can be the same object: a target standing alone is its own root,
        // and an ungrouped soldier is the root of its part. Counting one twice would turn a single
        // delivery into two.
        std::set<const eng::GameObject*> around{&target, &target.transform().root()};
        if (soldier) around.insert(soldier);
        int delivered = 0;  // everything the target, its soldier and the group received
        for (const eng::GameObject* o : around)
            delivered += sent(*o).count("damage_is") + sent(*o).count("make_damage");
        // The total catches what the receiver's count cannot: a second delivery to the part, the
        // soldier or the group, or one under the other message name.
        EXPECT_EQ(delivered, c.message ? 1 : 0);
        EXPECT_EQ(count_named("Bullet"), 0);  // gone the frame after it arrived
        // Destroying the root takes the group, the soldier and the part together, so nothing from
        // this case is left in the world for the next one.
        eng::destroy(target.transform().root());
        r.step(1);
    }
}

// An aim point of exactly zero ends the bullet without a delivery, so launches that expect one
// must aim away from the origin.
TEST_F(Flight, ABulletAimedAtTheExactOriginIsGoneOnItsFirstFrame) {
    eng::GameObject& target = thing("Target", "AI", {0, 0, 0});
    player_bullet_mover& m = launch(&target, {0, 0, 0}, 100.0f);
    m.transform().set_position({0, 0, 0});  // even sitting on its target it delivers nothing
    r.step(1);
    EXPECT_EQ(count_named("Bullet"), 0);
    EXPECT_EQ(sent(target).count("damage_is"), 0);
}

// Covering 60 units at speed 10 would take 6 s, but the bullet is gone between 4.9 s and 5.1 s,
// after about 50 units.
TEST_F(Flight, AtSpeed10ATarget60UnitsAwayIsNeverReached) {
    eng::GameObject& target = thing("Target", "AI", {0, 0, 60});
    player_bullet_mover& m = launch(&target, {0, 0, 60}, 100.0f, false, 10.0f);
    eng::GameObject& bullet = m.game_object();
    // The reference turns false once the bullet is destroyed, whereas the plain C++ reference
    // above may not be used after that.
    const eng::ObjectRef ref = bullet.ref();
    r.step_seconds(4.9);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(bullet.transform().position().z, 49.0f, 0.2f);
    r.step_seconds(0.2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(sent(target).count("damage_is"), 0);
}

// The bullet still has its aim point, 100 / 400 = 0.25 s away, but its target reference is empty
// from the first frames on. It must end without an error in the log.
TEST_F(Flight, ATargetDestroyedInFlightReceivesNothing) {
    eng::GameObject& target = thing("Target", "AI", {0, 0, 100});
    launch(&target, {0, 0, 100}, 100.0f);
    eng::destroy(target);
    r.step(30);
    EXPECT_EQ(count_named("Bullet"), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

TEST_F(Flight, ARocketBlowsUpBarrelsAndVehicles) {
    for (const char* tag : {"explosion_barrel", "Enemy"}) {
        SCOPED_TRACE(tag);
        eng::GameObject& target = thing("Target", tag, {0, 0, 20});
        launch(&target, {0, 0, 20}, 100.0f, true);
        r.step(10);
        EXPECT_EQ(sent(target).count("explode_barrel"), 1);
        EXPECT_TRUE(shake->shaking());
        // For these tags the rocket spawns no blast effect of its own; it only tells the target to
        // explode.
        EXPECT_EQ(count_named("Explosion"), 0);
        eng::destroy(target);
        // Both cases share one camera, so a shake still running from the first would satisfy the
        // second case's shaking() check by itself.
        r.step(60);
    }
}

TEST_F(Flight, ARocketAgainstCoverHurtsKitSoldiersByDistanceAndAlarmsThemAll) {
    const Sent voice = test::sent_to_tagged(messages, w, "interactive_sound");
    eng::GameObject& near = thing("Near", "AI", {2.9f, 0, 20});
    // Placed above the impact, not beside it: height counts in the distance, otherwise this
    // soldier would be at 0 and take the full 1000.
    eng::GameObject& mid = thing("Mid", "AI", {0, 7.9f, 20});
    eng::GameObject& far = thing("Far", "AI", {8.0f, 0, 20});
    eng::GameObject& wall = thing("Wall", "Untagged", {0, 0, 20});
    // The layer makes this wall cover. An untagged target left on its default layer sets off
    // nothing.
    wall.set_layer(eng::layer_from_name("Cover"));
    // The rocket carries 0 damage, so the 1000 and 50 below come from the blast's own distance
    // bands: 2.9 is in the inner one, 7.9 in the outer one, and 8.0 is already outside.
    launch(&wall, {0, 0, 20}, 0.0f, true);
    r.step(10);
    struct Expect {
        eng::GameObject* soldier;
        float damage;  // 0: none
    };
    for (const Expect e : {Expect{&near, 1000}, Expect{&mid, 50}, Expect{&far, 0}}) {
        SCOPED_TRACE(e.soldier->name());
        const Sent got = sent(*e.soldier);
        // The alarm has no distance limit among these three: the soldier at 8.0 is unhurt but
        // starts shooting too.
        EXPECT_EQ(got.count("start_shooting"), 1);
        ASSERT_EQ(got.count("TakeDamage"), e.damage > 0 ? 1 : 0);
        if (e.damage > 0) {
            EXPECT_FLOAT_EQ(got.last("TakeDamage")->arg.number(), e.damage);
        }
    }
    EXPECT_EQ(voice.count("barrel_shot_sound"), 1);
    EXPECT_EQ(count_named("Explosion"), 1);
    EXPECT_EQ(count_named("Rocket"), 0);
    r.step_seconds(3.5);
    EXPECT_EQ(count_named("Explosion"), 0);  // the blast effect clears itself away
}

TEST_F(Flight, ARocketAtAKitSoldierWithoutHealthExplodesAndSaysSo) {
    eng::GameObject& soldier = thing("Soldier", "AI", {0, 0, 20});
    player_bullet_mover& m = launch(&soldier, {0, 0, 20}, 100.0f, true);
    // The rocket is gone once it has exploded: a witness on it keeps what it carried at the end.
    struct DamageWitness : eng::Component {
        float* out = nullptr;
        // Relies on the mover still being attached while the rocket is destroyed. If it were not,
        // damage would stay 0 and the check for 1500 would fail.
        void on_destroy() override {
            if (auto* mover = get_component<player_bullet_mover>()) *out = mover->damage_is;
        }
    };
    // Must outlive the rocket, since the witness writes through a pointer to it.
    float damage = 0.0f;
    m.game_object().add_component<DamageWitness>().out = &damage;
    r.step(10);
    // The rocket was launched with 100; its damage is raised to 1500 on arrival even though no
    // health component takes it.
    EXPECT_FLOAT_EQ(damage, 1500.0f);
    EXPECT_EQ(count_named("Explosion"), 1);
    EXPECT_EQ(r.log().count_containing("has no AIHealth"), 1);
    EXPECT_TRUE(shake->shaking());
}

TEST_F(Flight, ARocketAtAnUntaggedTargetDeliversNothing) {
    eng::GameObject& rock = thing("Rock", "Untagged", {0, 0, 20});
    launch(&rock, {0, 0, 20}, 100.0f, true);
    r.step(10);
    EXPECT_EQ(count_named("Explosion"), 0);
    EXPECT_FALSE(shake->shaking());
}

TEST_F(Flight, TheBlastHurtsOwnSoldiersByDistanceOneFrameLater) {
    eng::GameObject& a = thing("A", "enemy_soldier", {4.9f, 0, 0});
    eng::GameObject& b = thing("B", "enemy_soldier", {14.9f, 0, 0});
    eng::GameObject& c = thing("C", "enemy_soldier", {15.0f, 0, 0});
    eng::GameObject& point = w.create_object("Impact");
    rocket_damage_controller& blast = w.create_object("Blast").add_component<rocket_damage_controller>();
    // Within 5 units the blast deals 1500, so A at 4.9 gets it in full; B at 14.9 gets 50 and C at
    // exactly 15 gets nothing.
    blast.min_explode_distance = 5.0f;
    w.send_message(blast.game_object(), "rocket_hit", point.ref());
    // The message itself hurts nobody yet; the damage goes out while the runner steps.
    EXPECT_EQ(sent(a).count("damage_is"), 0);
    r.step(2);
    EXPECT_FLOAT_EQ(sent(a).last("damage_is")->arg.number(), 1500.0f);
    EXPECT_FLOAT_EQ(sent(b).last("damage_is")->arg.number(), 50.0f);
    EXPECT_EQ(sent(c).count("damage_is"), 0);
    EXPECT_FLOAT_EQ(blast.damage_is, 1500.0f);
}

// The rig's projectiles are fast enough to reach the far end of the rifle's ray in their lifetime.
TEST(RigProjectiles, AShotAtTheEndOfTheRayIsDelivered) {
    for (int weapon : {1, 0}) {
        SCOPED_TRACE(weapon);
        // A new range for each weapon keeps the first shot's messages and targets out of the
        // second.
        test::WeaponRange range;
        range.build({.weapon = weapon, .rockets = 2});
        eng::GameObject& far = range.target(weapon == 0 ? "Enemy" : "AI", 1495.0f, "FarTarget");
        ASSERT_TRUE(range.shoot_when_ready(2.0));
        // A projectile lives about 5 s, so covering 1495 units takes a speed of roughly 300 or
        // more. The speed here is the rig's own, not the one launch() sets.
        range.r.step_seconds(5.0);
        const Sent got = range.sent(far);
        EXPECT_EQ(got.count(weapon == 0 ? "explode_barrel" : "damage_is"), 1);
    }
}

}  // namespace
