// The kit's utilities: the pool's capacity and stale entries, the singleton
// that comes back after its object is gone, the physical bullets that reuse
// the pool, the percentage and spacing helpers and the foot-placement mask.
#include <gtest/gtest.h>

#include "engine/layers.h"
#include "engine/physics/physics_world.h"
#include "game/ai_kit/extension.h"
#include "game/ai_kit/finite_state_machine.h"
#include "game/ai_kit/inverse_kinematics.h"
#include "game/ai_kit/physics_bullet.h"
#include "game/ai_kit/upool_manager.h"
#include "kit_fixture.h"

namespace {

using Korvane::UPoolManager;
using Korvane::UPoolObject;

UPoolObject& pooled(eng::World& w, const std::string& name) {
    return w.create_object(name).add_component<UPoolObject>();
}

TEST(KitPool, CapacityRefusesThePushThatWouldReachIt) {
    eng::Runner r;
    UPoolManager* pool = UPoolManager::Instance();
    ASSERT_NE(pool, nullptr);
    // Each object has its own name and the pool is filled to 127 instances. One more would make
    // 128, and that push is the one refused.
    for (int i = 0; i < 127; ++i) {
        UPoolObject& o = pooled(r.world(), "G" + std::to_string(i));
        pool->Push(o.Group(), &o);
    }
    EXPECT_EQ(pool->pool().InctanceCount(), 127);
    UPoolObject& extra = pooled(r.world(), "Extra");
    // The reference is taken before the push because a refused object is destroyed. After the step
    // only the reference may be asked about it; extra itself is no longer valid.
    const eng::ObjectRef ref = extra.game_object().ref();
    pool->Push("Extra", &extra);
    r.step();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(r.log().count_containing("FailedPush"), 1);
    EXPECT_FALSE(pool->Contains("Extra"));
}

TEST(KitPool, PopReactivatesAndDropsTheEmptiedGroup) {
    eng::Runner r;
    UPoolManager* pool = UPoolManager::Instance();
    UPoolObject& o = pooled(r.world(), "Bullet");
    pool->Push("Bullet", &o);
    // Push switches the object off and Pop switches it back on. As it was the only one in its
    // group, the group goes with it, and a second Pop returns null instead of the same object
    // again.
    EXPECT_FALSE(o.game_object().active_self());
    EXPECT_EQ(pool->Pop<UPoolObject>("Bullet"), &o);
    EXPECT_TRUE(o.game_object().active_self());
    EXPECT_FALSE(pool->Contains("Bullet"));
    EXPECT_EQ(pool->Pop<UPoolObject>("Bullet"), nullptr);
}

TEST(KitPool, AnObjectDestroyedWhilePooledIsNeverPopped) {
    eng::Runner r;
    UPoolManager* pool = UPoolManager::Instance();
    UPoolObject& dead = pooled(r.world(), "Bullet");
    UPoolObject& live = pooled(r.world(), "Bullet");
    pool->Push("Bullet", &dead);
    pool->Push("Bullet", &live);
    // Destroyed while its entry is still in the pool, and the step lets the destruction take
    // effect. Pop has to pass over the stale entry and hand out the live one; after that both the
    // named Pop and the one without a group find nothing.
    eng::destroy(dead.game_object());
    r.step();
    EXPECT_EQ(pool->Pop<UPoolObject>("Bullet"), &live);
    EXPECT_EQ(pool->Pop<UPoolObject>("Bullet"), nullptr);
    EXPECT_EQ(pool->Pop<UPoolObject>(), nullptr);
}

TEST(KitSingleton, ComesBackAfterItsObjectIsDestroyed) {
    eng::Runner r;
    UPoolManager* first = UPoolManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->game_object().name(), "(singleton) UPoolManager");
    eng::destroy(first->game_object());
    // From here on first points to a destroyed component and must not be used. The push into
    // second shows that the new instance really works, and the last call that it is kept rather
    // than made again.
    r.step();
    UPoolManager* second = UPoolManager::Instance();
    ASSERT_NE(second, nullptr);
    UPoolObject& o = pooled(r.world(), "Bullet");
    second->Push("Bullet", &o);
    EXPECT_TRUE(second->Contains("Bullet"));
    EXPECT_EQ(UPoolManager::Instance(), second);
}

TEST(KitSingleton, TwoInTheSceneIsAnErrorAndTheFirstIsUsed) {
    eng::Runner r;
    UPoolManager& a = r.world().create_object("PoolA").add_component<UPoolManager>();
    r.world().create_object("PoolB").add_component<UPoolManager>();
    EXPECT_EQ(UPoolManager::Instance(), &a);
    EXPECT_EQ(r.log().count_containing("there should never be more than 1 singleton"), 1);
}

TEST(KitBullets, FiringForLongReusesThePooledBullets) {
    kit_test::Level l({0, 0, 15});
    eng::GameObject* s = l.soldier({0, 0, 0});
    l.r.step();
    auto& b = kit_test::brain(*s);
    // With the behaviour switched off, the loop's own calls drive the firing. It calls on every
    // frame, and the delay of 0.1 s decides which calls produce a shot.
    b.set_enabled(false);
    b.attack.shoot.delay_physical = 0.1f;  // ten a second, each living up to 3 s
    int made = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        b.make_physical_bullet();
        l.r.step();
        // Counted halfway through and again at the end. Ten shots a second, each half a second in
        // flight, need about 5 copies at once; a limit of 15 leaves room for that, while copies
        // that were never reused would pile up past it.
        if (frame == 599) made = l.count_named("KitBullet");
    }
    // 200 shots, each in flight for half a second: the pool serves them from about five copies.
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 15);
    EXPECT_LE(l.count_named("KitBullet"), 15);
    EXPECT_GT(l.player_health().hits, 0);  // they fly at the player and hit
}

TEST(KitExtension, PercentNeverDividesByZero) {
    eng::Runner r;
    // 50 of 200 gives 25. A total of zero gives 0 and one log entry, and the ordinary call before
    // it logs nothing.
    EXPECT_FLOAT_EQ(Korvane::Extension::GetPersent(50, 200), 25.0f);
    EXPECT_FLOAT_EQ(Korvane::Extension::GetPersent(5, 0), 0.0f);
    EXPECT_EQ(r.log().count_containing("GetPersent"), 1);
}

TEST(KitExtension, AddSpacesBeforeCapitals) {
    // Each capital after the first letter gets a space, so capitals in a row are split too: "AI"
    // becomes "A I". A capital that already follows a space gets no second one.
    EXPECT_EQ(Korvane::Extension::AddSpaces("AISpawnManager"), "A I Spawn Manager");
    EXPECT_EQ(Korvane::Extension::AddSpaces(""), "");
    EXPECT_EQ(Korvane::Extension::AddSpaces("Already Spaced"), "Already Spaced");
}

// The host whose member functions serve as states. The off state is never run; it is there to be
// compared with the active one.
struct Lamp {
    int ticks = 0;
    void on() { ++ticks; }
    void off() {}
};

TEST(KitStateMachine, RunsTheActiveStateAndComparesIt) {
    Lamp lamp;
    Korvane::FiniteStateMachine<Lamp> fsm(lamp);
    // An update with no state set must do nothing, so the two updates after SetState account for
    // the whole count of 2.
    fsm.UpdateState();  // no state: nothing
    fsm.SetState(&Lamp::on);
    fsm.UpdateState();
    fsm.UpdateState();
    EXPECT_EQ(lamp.ticks, 2);
    EXPECT_TRUE(fsm.StateEquals(&Lamp::on));
    EXPECT_FALSE(fsm.StateEquals(&Lamp::off));
}

TEST(KitFootPlacement, GroundMaskIsSafeWithoutAPlayerLayer) {
    eng::Runner r;
    // The mask holds the layers strictly above the given one: for 9, bits 10 to 31, or 0xFFFFFC00.
    // Starting from a value with bit 0 clear keeps the shift at 31 or less; for layer 31 nothing
    // is left and the mask is 0.
    EXPECT_EQ(Korvane::InverseKinematics::ground_mask_above(9), 0xFFFFFFFEu << 9);
    EXPECT_EQ(Korvane::InverseKinematics::ground_mask_above(31), 0u);
    // A layer of -1 cannot be used as a shift count, which is undefined in C++, so this case takes
    // a fallback mask and logs once.
    const unsigned fallback = Korvane::InverseKinematics::ground_mask_above(-1);
    EXPECT_NE(fallback & (1u << eng::layer_from_name("Ground")), 0u);
    EXPECT_EQ(fallback & (1u << 26), 0u);
    EXPECT_EQ(r.log().count_containing("no \"Player\" layer"), 1);
}

TEST(KitFootPlacement, ASoldierSpawnsWhenThePlayerLayerIsMissing) {
    kit_test::Level l;
    const int player_layer = eng::layer_from_name("Player");
    // Layer names are set without naming a world, so the change reaches beyond this level. It
    // comes after the level is built, which needs the "Player" layer itself, and is undone before
    // the first assertion that could leave the test early.
    eng::set_layer_name(player_layer, "");
    eng::GameObject* s = l.soldier({0, 0, 0});
    eng::set_layer_name(player_layer, "Player");
    ASSERT_NE(s, nullptr);
    // Five more frames must not repeat the message logged for the missing layer.
    l.r.step(5);
    EXPECT_EQ(l.r.log().count_containing("no \"Player\" layer"), 1);
}

}  // namespace
