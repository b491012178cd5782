// Gun firing on the real player rig: the fire-rate boundary, the bolt-action
// magazine and its bolt cycles and reload, what a shot that hits nothing costs,
// the first-hit alarm, the two-miss penalty, damage per hit and golden shots.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "game/enemies/wave_manager.h"
#include "game/player/fps_controller.h"
#include "game/weapons/player_bullet_mover.h"
#include "weapons_rig.h"

namespace {

using test::Loadout;
using test::Sent;
using test::WeaponRange;

// Tests that run a table of cases build a local WeaponRange for each case and leave the fixture's
// own range unbuilt, so ammo, miss count and recorded messages never carry over from one case to
// the next.
struct Fire : ::testing::Test, WeaponRange {};

// The last projectile spawned, or null.
player_bullet_mover* last_bullet(eng::World& w) {
    // Looks only at projectiles in the world at this moment, so ask right after the shot. Null is
    // what the tests take as proof that no ordinary bullet was spawned.
    std::vector<player_bullet_mover*> all;
    w.find_objects_of_type(all);
    return all.empty() ? nullptr : all.back();
}

TEST(FireRate, AShotExactlyAtTheFireRateIsRefusedAndOneFrameLaterAccepted) {
    // 1/64 s has an exact binary form, so 16 steps add up to exactly 0.25. With 1/60 s frames,
    // rounding could put the time on either side of the boundary.
    WeaponRange range(eng::RunnerOptions{.fixed_dt = 1.0f / 64.0f});
    range.build({.weapon = 2});  // semi-automatic: ready again at once
    Gun& gun = range.gun();
    ASSERT_EQ(gun.FireRate, 0.25f);
    ASSERT_TRUE(range.shoot_when_ready());
    const double fired = gun.timefire;
    const int ammo = gun.Clip;
    range.r.step(16);  // exactly 0.25 s later
    ASSERT_EQ(eng::time(), fired + 0.25);
    gun.Shoot();
    EXPECT_EQ(gun.Clip, ammo);
    // A refused shot must leave timefire alone as well, or pulling the trigger too early would
    // push the next shot back.
    EXPECT_EQ(gun.timefire, fired);
    range.r.step(1);
    // Now 17/64 = 0.2656 s have passed, which is more than 0.25.
    gun.Shoot();
    EXPECT_EQ(gun.Clip, ammo - 1);
}

// AmmoIn is what can be fired before the next bolt, and Clip is how many bolts remain. A bolt
// takes one from Clip and fills AmmoIn again; a reload comes only when both are empty.
TEST_F(Fire, BoltActionWithClipStat5FiresFiveThenBoltsThenReloadsAfterFiveBolts) {
    build({.weapon = 1, .clip = 5});
    Gun& g = gun();
    EXPECT_EQ(g.AmmoIn, 5);
    EXPECT_EQ(g.Clip, 5);
    for (int shot = 0; shot < 5; ++shot) {
        ASSERT_TRUE(shoot_when_ready()) << shot;
        EXPECT_EQ(g.gunState, Gun::cooldown);
        r.step_seconds(0.75);
        g.Shoot();  // still cooling down
        // The first pass leaves 4 and the fifth leaves 0. Had the early Shoot() been accepted, the
        // count would be one lower.
        EXPECT_EQ(g.AmmoIn, 4 - shot);
    }
    // The fifth shot emptied AmmoIn, so the rifle bolts by itself: Clip goes from 5 to 4 and
    // AmmoIn is back at 5 once it is ready.
    r.step_until([&] { return g.gunState == Gun::bolting; }, 120);
    EXPECT_EQ(g.Clip, 4);
    r.step_until([&] { return g.gunState == Gun::ready; }, 120);
    EXPECT_EQ(g.AmmoIn, 5);

    int shots = 5;
    // Shoots until both counts are zero; shoot_when_ready waits through the bolts in between.
    while (g.Clip > 0 || g.AmmoIn > 0) {
        ASSERT_TRUE(shoot_when_ready()) << shots;
        ++shots;
    }
    EXPECT_EQ(shots, 30);  // five in the chamber, then five bolts of five
    // The results of these waits are not checked. The Clip value below is what proves that both
    // the reload and the bolt after it took place.
    r.step_until([&] { return g.gunState == Gun::reloading; }, 200);
    r.step_until([&] { return g.gunState == Gun::bolting; }, 200);
    EXPECT_EQ(g.Clip, 4);  // reloaded to 5, then a bolt before the next shot
    EXPECT_TRUE(shoot_when_ready());
}

TEST_F(Fire, AShotThatHitsNothingCostsAmmoSoundsAndKicksButSpawnsAndAlarmsNothing) {
    build({.weapon = 1, .clip = 5});
    eng::GameObject& soldier = target("enemy_soldier", 30.0f);
    // He stays in the world so that an alarm would have somebody to reach; without him the zero
    // count of start_shooting would prove nothing.
    move(soldier, {50.0f, 0.0f, 0.0f});  // out of the line of fire
    gun().SoundGunFire = eng::AssetId{"clip", "weapons/rifle_shot"};
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(gun().AmmoIn, 4);
    EXPECT_EQ(eng::audio().recording()->count_of("weapons/rifle_shot"), 1);
    EXPECT_FLOAT_EQ(gun().FPSmotor->stunY, gun().KickPower);
    EXPECT_EQ(last_bullet(w), nullptr);
    EXPECT_FALSE(Gun::flag_alarmed);
    EXPECT_EQ(sent(soldier).count("start_shooting"), 0);
    // Firing into empty air is not a miss in the sense of the penalty; only hitting something that
    // is no enemy counts.
    EXPECT_EQ(gun().cons_bullet_miss, 0);
}

TEST_F(Fire, TheFirstHitOfAnyKindAlarmsEveryEnemyOnce) {
    build({.weapon = 1, .clip = 5});
    eng::GameObject& a = target("enemy_soldier", 30.0f, "SoldierA");
    eng::GameObject& b = target("enemy_soldier", 30.0f, "SoldierB");
    move(a, {50.0f, 0.0f, 0.0f});
    move(b, {-50.0f, 0.0f, 0.0f});
    eng::GameObject& music = w.create_object("Music");
    const Sent music_heard = test::sent_to(messages, music);
    gun().ingame_music = music.ref();
    // A plain wall between the two soldiers: the alarm needs a hit, but not a hit on an enemy.
    target("Untagged", 10.0f, "Wall");
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_TRUE(Gun::flag_alarmed);
    // A second hit while flag_alarmed is already set must send nothing more, so the counts below
    // stay at one.
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(sent(a).count("start_shooting"), 1);
    EXPECT_EQ(sent(b).count("start_shooting"), 1);
    ASSERT_EQ(music_heard.count("change_music"), 1);
    EXPECT_FLOAT_EQ(music_heard.last("change_music")->arg.number(), 2.0f);

    gun().active_panel();  // scripted arrival: the next hit alarms again
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(sent(a).count("start_shooting"), 2);
}

TEST_F(Fire, TwoMissesInARowAfterTheAlarmCostThePlayer) {
    struct Case {
        int mission;
        float penalty;
    };
    // Missions 7 and 8 stand on either side of the step from 12 to 6; 1 and 20 check values
    // further out.
    for (const Case c : {Case{1, 12.0f}, Case{7, 12.0f}, Case{8, 6.0f}, Case{20, 6.0f}}) {
        SCOPED_TRACE(c.mission);
        WeaponRange range;
        range.build({.weapon = 1, .mission = c.mission, .clip = 9});
        range.target("wood", 10.0f, "Wall");
        ASSERT_TRUE(range.shoot_when_ready());
        // The first wall hit both raises the alarm and counts as miss one, so the second is the
        // one that costs health.
        EXPECT_EQ(range.player_sent.count("make_damage"), 0);
        ASSERT_TRUE(range.shoot_when_ready());
        ASSERT_EQ(range.player_sent.count("make_damage"), 1);
        EXPECT_FLOAT_EQ(range.player_sent.last("make_damage")->arg.number(), c.penalty);
        // The penalty clears the count, so the next one again takes two misses.
        EXPECT_EQ(range.gun().cons_bullet_miss, 0);
    }
}

// The count runs 1 (wall), 1 (nothing hit), 0 (enemy), 1 (wall again). It never reaches two, so no
// damage is sent.
TEST_F(Fire, AnEnemyHitResetsTheMissCountAndEmptyShotsNeitherAddNorReset) {
    build({.weapon = 1, .clip = 9});
    eng::GameObject& wall = target("blocker", 10.0f, "Wall");
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(gun().cons_bullet_miss, 1);
    move(wall, {0.0f, -100.0f, 0.0f});  // now the shot hits nothing
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(gun().cons_bullet_miss, 1);
    eng::GameObject& soldier = target("AI", 12.0f, "Soldier");
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(gun().cons_bullet_miss, 0);
    move(soldier, {0.0f, -100.0f, 0.0f});
    // Back in the line of fire. If the enemy hit had not cleared the count, this would be the
    // second miss and the player would be hurt.
    move(wall, {0.0f, 2.3f, 10.0f});
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(player_sent.count("make_damage"), 0);
}

TEST_F(Fire, SemiAutomaticAndMachineGunsAreNotPunished) {
    for (int weapon : {2, 3}) {
        SCOPED_TRACE(weapon);
        WeaponRange range;
        range.build({.weapon = weapon});
        range.target("wood", 10.0f, "Wall");
        ASSERT_TRUE(range.shoot_when_ready());
        ASSERT_TRUE(range.shoot_when_ready());
        EXPECT_EQ(range.gun().cons_bullet_miss, 0);
        // Both checks are needed: a count of zero is also what a penalty leaves behind, so only
        // the absence of make_damage shows that none was given.
        EXPECT_EQ(range.player_sent.count("make_damage"), 0);
    }
}

TEST_F(Fire, DamageCarriedByTheBullet) {
    struct Case {
        const char* name;
        int weapon, mission, damage_stat;
        bool head;
        float damage;
    };
    // A head hit adds 1000 to the weapon's own damage: 1100 is 100 + 1000 and 1150 is 150 + 1000.
    // In mission 2 the bolt-action rifle has 150 at stat 1 and at stat 3 alike, while in mission 5
    // the stat decides: 100 at stat 1, 200 at stat 2. The stat 2 rows tell the three weapons
    // apart.
    const Case cases[] = {
        {"head shot, mission 1", 1, 1, 3, true, 1150},    {"head shot, mission 2", 1, 2, 1, true, 1150},
        {"body hit, mission 2", 1, 2, 3, false, 150},     {"bolt-action, stat 2", 1, 5, 2, false, 200},
        {"semi-automatic, stat 2", 2, 5, 2, false, 140},  {"machine gun, stat 2", 3, 5, 2, false, 60},
        {"head shot, stat 1", 1, 5, 1, true, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponRange range;
        range.build({.weapon = c.weapon, .mission = c.mission, .damage = c.damage_stat});
        eng::GameObject& soldier = range.w.create_object("Soldier");
        soldier.set_tag(eng::Name("AI"));
        soldier.transform().set_position({0.0f, 0.0f, 15.0f});
        eng::GameObject& part = range.target(c.head ? "head" : "body", 15.0f, "Part");
        // The ray hits the tagged part, whose tag decides head or body, while the bullet's target
        // is looked up through the parent.
        part.transform().set_parent(&soldier);
        range.w.create_object("AnotherSoldier").set_tag(eng::Name("AI"));  // not the last enemy: no golden bullet
        const test::Sent voice = test::sent_to_tagged(range.messages, range.w, "interactive_sound");
        ASSERT_TRUE(range.shoot_when_ready());
        player_bullet_mover* bullet = last_bullet(range.w);
        ASSERT_NE(bullet, nullptr);
        EXPECT_FLOAT_EQ(bullet->damage_is, c.damage);
        EXPECT_EQ(bullet->target_object.get(), &soldier);  // the bullet goes to the soldier's root
        EXPECT_EQ(voice.count("play_head_shot"), c.head ? 1 : 0);
        // The rig has no blip, so this line in the log is the sign that the head shot marker was
        // asked for.
        EXPECT_EQ(range.r.log().count_containing("head shot blip is missing"), c.head ? 1 : 0);
        // The part's centre is at 15 and its near face at 14.75. The tolerance is a spread of 0.35
        // plus a little for rounding.
        EXPECT_NEAR(bullet->target().z, 14.75f, 0.351f);  // the hit point plus the spread
    }
}

// A fallen soldier's parts keep their hit tags (the ragdoll lies on them), but a head that is
// already dead is no head shot: no marker, no voice line, no count, no head-shot damage.
TEST_F(Fire, AFallenSoldiersHeadIsNoHeadShot) {
    build({.weapon = 1, .mission = 5, .damage = 1});
    eng::GameObject& fallen = w.create_object("Fallen");
    // Only the root's tag tells that he is dead; the head below it keeps the tag of a live one.
    fallen.set_tag(eng::Name("dead_soldier"));
    fallen.transform().set_position({0.0f, 0.0f, 15.0f});
    target("head", 15.0f, "Head").transform().set_parent(&fallen);
    w.create_object("Living").set_tag(eng::Name("AI"));
    const test::Sent voice = test::sent_to_tagged(messages, w, "interactive_sound");
    // The counter is static and may already hold head shots from earlier tests, so only the
    // difference counts.
    const int head_shots_before = Gun::head_shots_taken;
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(voice.count("play_head_shot"), 0);
    EXPECT_EQ(Gun::head_shots_taken, head_shots_before);
    EXPECT_EQ(r.log().count_containing("head shot blip is missing"), 0);
    // An ordinary bullet is allowed here but not required. If there is one, it must stay below
    // 1000, since a live head at this stat and mission gives 1100.
    if (player_bullet_mover* bullet = last_bullet(w)) {
        EXPECT_LT(bullet->damage_is, 1000.0f);
    }
}

TEST_F(Fire, WithOneEnemyLeftTheRifleSpawnsOnlyTheGoldenBullet) {
    build({.weapon = 1});
    gun().golden_bullet_obj = test::fixture_prefab(w, "golden_bullet.json");
    eng::GameObject& soldier = target("enemy_soldier", 15.0f, "LastSoldier");
    ASSERT_TRUE(shoot_when_ready());
    EXPECT_EQ(last_bullet(w), nullptr);
    eng::GameObject* golden = w.find("GoldenBullet");
    ASSERT_NE(golden, nullptr);
    // The two messages went out during the shot, before the test had a handle on the bullet; the
    // log still has them.
    const Sent got = sent(*golden);
    ASSERT_EQ(got.count("set_final_target"), 1);
    // The golden bullet is sent to the exact hit point, without the spread an ordinary bullet
    // gets, hence the much tighter tolerance.
    EXPECT_NEAR(got.last("set_final_target")->arg.v.z, 14.75f, 1e-3f);
    ASSERT_EQ(got.count("set_final_gb"), 1);
    EXPECT_EQ(eng::ObjectRef::from_id(got.last("set_final_gb")->arg.object).get(), &soldier);
}

TEST_F(Fire, TheLastEnemyCountsBothSoldierFamilies) {
    struct Case {
        const char* shot_at;   // tag of the soldier in the line of fire
        const char* also_alive;  // tag of one more living soldier elsewhere, or null
        bool wave_to_come;       // the mission still has a wave waiting
        bool golden;
    };
    // Golden needs one living soldier across both tags and no wave waiting. The mixed pairs would
    // fail if only the tag of the soldier being shot at were counted.
    for (const Case& c : {Case{"AI", nullptr, false, true}, Case{"AI", "enemy_soldier", false, false},
                          Case{"enemy_soldier", "AI", false, false}, Case{"enemy_soldier", nullptr, false, true},
                          Case{"AI", nullptr, true, false}}) {
        SCOPED_TRACE(std::string(c.shot_at) + " with " + (c.also_alive ? c.also_alive : "nobody") +
                     (c.wave_to_come ? ", a wave to come" : ""));
        WeaponRange range;
        range.build({.weapon = 1});
        range.gun().golden_bullet_obj = test::fixture_prefab(range.w, "golden_bullet.json");
        range.target(c.shot_at, 15.0f, "InSight");
        if (c.also_alive) range.w.create_object("Elsewhere").set_tag(eng::Name(c.also_alive));
        if (c.wave_to_come) {
            eng::GameObject& env = range.w.create_object("Env");
            env.set_tag(eng::Name("env"));
            eng::GameObject& next = range.w.create_object("NextWave");
            // Inactive means the wave has not come yet. Its object holds no soldiers, so it is the
            // waiting entry in the wave list that must rule out the golden bullet.
            next.set_active(false);
            env.add_component<Wave_manager>().wave = {next.ref()};
        }
        ASSERT_TRUE(range.shoot_when_ready());
        EXPECT_EQ(range.w.find("GoldenBullet") != nullptr, c.golden);
        // Each shot spawns one kind or the other: an ordinary bullet is missing exactly when the
        // golden one is expected.
        EXPECT_EQ(last_bullet(range.w) == nullptr, c.golden);
    }
}

TEST_F(Fire, WithoutAGoldenTemplateTheLastEnemyIsShotLikeAnyOther) {
    build({.weapon = 1});
    // Clears the template the rig comes with, so the last-enemy rule holds but there is nothing to
    // spawn.
    gun().golden_bullet_obj = {};
    target("enemy_soldier", 15.0f, "Soldier");
    ASSERT_TRUE(shoot_when_ready());
    ASSERT_NE(last_bullet(w), nullptr);
    // The normal damage shows that the shot fell back to an ordinary bullet and wasn't lost.
    EXPECT_FLOAT_EQ(last_bullet(w)->damage_is, 100.0f);
    EXPECT_EQ(r.log().count_containing("no golden_bullet_obj"), 1);
}

TEST_F(Fire, WithoutTheCameraControllerTheRifleStillFiresAndSaysSoOnce) {
    build({.weapon = 1, .clip = 5});
    eng::destroy(*gun().FPSmotor->game_object().get_component<FPSController>());
    // Lets the removal take effect before the shot.
    r.step(1);
    ASSERT_TRUE(shoot_when_ready());
    // Half a second more gives a message repeated every frame time to show up in the count.
    r.step(30);
    EXPECT_EQ(gun().AmmoIn, 4);
    EXPECT_EQ(r.log().count_containing("no FPSController"), 1);
}

}  // namespace
