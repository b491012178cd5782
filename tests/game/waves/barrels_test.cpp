// Explosive barrels and destructibles: one explosion however many hits arrive at
// once, tanks that hold out to 300 damage, the kit soldiers reached by a blast, the
// mission target that counts for the waves, and chained barrels going off one per frame.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/enemies/barrels.h"
#include "game/enemies/controller_soldiers.h"
#include "waves_fixture.h"

namespace {

// The tests tell the two prefabs apart by these names alone: count_named looks for "Wreck" and
// "Flash" among the objects in the world.
const char* wreck_json = R"({"name": "Wreck"})";
const char* flash_json = R"({"name": "Flash"})";

// The members depend on their order: the world comes from the runner, the log is built on the
// world, and the three listeners need both. The listeners are bare tagged objects, there only so
// that the tests can read what was sent to them.
struct Barrels : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::Sent voice = test::sent_at(messages, w, "Voice", "interactive_sound");
    test::Sent music = test::sent_at(messages, w, "Music", "ingame_music");
    test::Sent env = test::sent_at(messages, w, "Env", "env");

    // An on_barrel_explode of the given kind with two explode points.
    eng::GameObject& destructible(const char* kind, const char* tag = "explosion_barrel") {
        eng::GameObject& o = test::object_at(w, "Destructible", tag);
        auto& b = o.add_component<on_barrel_explode>();
        // Wrapping kind in std::string makes == compare the text; two const char* would be
        // compared by address. A kind that matches none of the three leaves every flag at its
        // default.
        if (std::string(kind) == "barrel") b.is_barrel = true;
        if (std::string(kind) == "tank") b.is_tank = true;
        if (std::string(kind) == "other") b.is_other = true;
        b.destroy_prefab = test::prefab(r, "wreck", wreck_json);
        b.explosion_particles = test::prefab(r, "flash", flash_json);
        for (int i = 0; i < 2; ++i) b.explode_points.push_back(w.create_object("Point", &o).ref());
        return o;
    }
    eng::GameObject& chain_barrel(float x) {
        eng::GameObject& o = test::object_at(w, "Chain", "explosion_barrel", eng::Vec3(x, 0, 0));
        // A chained barrel leaves a flash rather than a wreck, so the number of "Flash" objects is
        // the number of chained barrels that went off.
        o.add_component<chain_reaction_barrel>().destroy_prefab = test::prefab(r, "flash", flash_json);
        return o;
    }
};

TEST_F(Barrels, ABarrelExplodesOnceHoweverManyHitsArriveInItsLastFrame) {
    eng::GameObject& barrel = destructible("barrel");
    test::Sent kit = test::sent_at(messages, w, "Kit", "AI", eng::Vec3(3, 0, 0));
    // All four hits are sent before the first step, so none of them finds the barrel already
    // removed by an earlier frame.
    w.send_message(barrel, "make_damage", 10);  // rifle bullets, a rocket and an air strike together
    w.send_message(barrel, "make_damage", 10);
    w.send_message(barrel, "explode_barrel");
    w.send_message(barrel, "die_with_air_strike");
    r.step(3);

    EXPECT_EQ(test::count_named(w, "Wreck"), 1);
    EXPECT_EQ(test::count_named(w, "Flash"), 2);  // one per explode point
    // Comparing the whole list checks the count as well as the value: a second blast would add
    // another 1000 for the soldier 3 units away.
    EXPECT_EQ(kit.numbers("damage_is"), std::vector<float>{1000.0f});
    EXPECT_EQ(voice.count("barrel_shot_sound"), 2);  // at the explosion and at the blast
    EXPECT_EQ(music.numbers("change_music"), std::vector<float>{2.0f});
    EXPECT_EQ(test::count_named(w, "Destructible"), 0);
}

TEST_F(Barrels, ATankHoldsOutUntilThreeHundredDamage) {
    eng::GameObject& tank = destructible("tank");
    w.send_message(tank, "make_damage", 100);
    w.send_message(tank, "make_damage", 100);
    // Sent at a total of 200, just short of the limit. Had the NaN been added, the total itself
    // would become NaN and no later hit could bring it to 300.
    w.send_message(tank, "make_damage", std::numeric_limits<float>::quiet_NaN());  // ignored, with a line
    r.step(2);
    EXPECT_EQ(test::count_named(w, "Destructible"), 1);
    EXPECT_TRUE(r.log().contains("not a number"));
    // 100 + 100 + 100 is exactly 300, so reaching the limit is enough; it need not be passed.
    w.send_message(tank, "make_damage", 100);
    r.step(2);
    EXPECT_EQ(test::count_named(w, "Destructible"), 0);
    EXPECT_EQ(test::count_named(w, "Wreck"), 1);
}

TEST_F(Barrels, TheBlastHurtsKitSoldiersByDistanceAndAlertsThemAll) {
    eng::GameObject& barrel = destructible("barrel");
    // The barrel stands at the origin, so the soldiers are 5, 10 and 40 units away: full damage,
    // 50, and none. The alert has no such limit and reaches the one at 40 too.
    test::Sent near = test::sent_at(messages, w, "Near", "AI", eng::Vec3(5, 0, 0));
    test::Sent mid = test::sent_at(messages, w, "Mid", "AI", eng::Vec3(0, 0, 10));
    test::Sent far = test::sent_at(messages, w, "Far", "AI", eng::Vec3(40, 0, 0));
    w.send_message(barrel, "explode_barrel");
    r.step();
    EXPECT_EQ(near.numbers("damage_is"), std::vector<float>{1000.0f});
    EXPECT_EQ(mid.numbers("damage_is"), std::vector<float>{50.0f});
    EXPECT_EQ(far.count("damage_is"), 0);
    for (const test::Sent* p : {&near, &mid, &far}) EXPECT_EQ(p->count("start_shooting"), 1);
}

TEST_F(Barrels, AMissionTargetStopsCountingAsAnEnemyAndAsksForTheNextWave) {
    eng::GameObject& depot = destructible("other", "Enemy");
    w.send_message(depot, "die_with_air_strike");
    // Checked before any step: the tag is dropped and the wave check sent while the message is
    // being handled, and only the wreck is given frames to appear.
    EXPECT_FALSE(depot.compare_tag(eng::Name("Enemy")));
    EXPECT_EQ(env.count("CheckForWaves"), 1);
    r.step(2);
    EXPECT_EQ(test::count_named(w, "Wreck"), 1);
}

TEST_F(Barrels, ChainedBarrelsGoOffOnePerFrame) {
    eng::GameObject* chain[] = {&chain_barrel(0), &chain_barrel(5), &chain_barrel(10), &chain_barrel(30)};
    // Exploded barrels are destroyed, so the raw pointers must not be used after the first step;
    // the refs can still be asked whether their object lives.
    const eng::ObjectRef refs[] = {chain[0]->ref(), chain[1]->ref(), chain[2]->ref(), chain[3]->ref()};
    w.send_message(*chain[0], "explode_barrel");
    w.send_message(*chain[0], "explode_barrel");  // already in process
    auto alive = [&] {
        std::vector<bool> v;
        for (const eng::ObjectRef& ref : refs) v.push_back(ref.alive());
        return v;
    };
    r.step();
    EXPECT_EQ(alive(), (std::vector<bool>{false, true, true, true}));
    r.step();
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, true, true}));
    r.step();
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, false, true}));  // 20 units on: out of reach
    r.step(5);
    EXPECT_TRUE(refs[3].alive());
    // Three barrels went off with one flash and one sound each, so the repeated message to the
    // first added nothing.
    EXPECT_EQ(test::count_named(w, "Flash"), 3);
    EXPECT_EQ(voice.count("barrel_shot_sound"), 3);
}

TEST_F(Barrels, AChainedBarrelKillsSoldiersCloseByAndDamagesVehicles) {
    eng::GameObject& barrel = chain_barrel(0);
    eng::GameObject* close = w.instantiate(w.load_prefab("enemies/controller_soldier"), eng::Vec3(6, 0, 0), eng::quat_identity);
    // Distances from the barrel decide the results: the soldier at 6 units dies and the one at 10
    // takes 50. Both vehicles carry the same tag, yet the one 5 units above takes 1500 and the one
    // 12 units to the side takes 50.
    test::Sent wounded = test::sent_at(messages, w, "Wounded", "enemy_soldier", eng::Vec3(0, 0, 10));
    test::Sent heli = test::sent_at(messages, w, "Heli", "Enemy", eng::Vec3(0, 5, 0));
    test::Sent humvee = test::sent_at(messages, w, "Humvee", "Enemy", eng::Vec3(-12, 0, 0));
    ASSERT_TRUE(close);
    r.step();  // the soldier's first frame
    w.send_message(barrel, "explode_barrel");
    r.step();

    auto* soldier = close->get_component<enemy_controller>();
    EXPECT_TRUE(soldier->is_soldier_dead);
    EXPECT_TRUE(close->compare_tag(eng::Name("dead_soldier")));
    eng::Rigidbody* body = close->get_component<eng::Rigidbody>();
    EXPECT_TRUE(body->use_gravity);
    EXPECT_FALSE(body->is_kinematic);  // the body is thrown
    EXPECT_EQ(wounded.numbers("damage_is"), std::vector<float>{50.0f});
    EXPECT_EQ(wounded.count("start_shooting"), 1);
    EXPECT_EQ(heli.numbers("damage_is"), std::vector<float>{1500.0f});
    // The list above holds floats whatever was sent, so the argument's type needs its own check.
    EXPECT_EQ(heli.last("damage_is")->arg.kind, eng::Arg::Kind::integer);
    EXPECT_EQ(humvee.numbers("damage_is"), std::vector<float>{50.0f});
}

}  // namespace
