// Enemy health: whole-number damage, blood and the health bar on every
// accepted hit, the hit reaction, and death (retagged "dead_soldier", counted
// once, alarm count lowered once, body removed after 5 s); the music switch and
// the alert dispatch; the bar's fill; the generic destructible.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/enemies/enemy_companions.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/cover_seeking_movement.h"
#include "game/enemies/health_bar_controller.h"
#include "game/enemies/patrol_movement.h"
#include "game/mission/game_manager.h"
#include "enemy_fixture.h"
#include "support/sent.h"

namespace {

// The cases send damage and alerts to soldiers as messages and check the effects, mostly before
// any further step: health, tag, bar, animator, kill and alarm counts. Blood and blasts are
// spawned objects, so they are counted by name with a walk over the world, while sounds and music
// are counted from the message log. HealthRange holds the range and its helpers; the EnemyHealth
// fixture inherits it, and the truncation case builds a new one for each row so that no damage
// carries over.
int count_named(eng::World& w, std::string_view name) {
    int n = 0;
    w.for_each_object([&](const eng::GameObject& o) { n += o.name() == name ? 1 : 0; });
    return n;
}

// The test range, with what the voice and music objects are sent, half a second in.
struct HealthRange {
    eng::Runner r;
    eng::World& w = r.world();
    // The log and both counters are declared before range because members are initialised in that
    // order: they must exist before the range spawns its objects.
    eng::MessageLog messages{w};
    test::Sent voice = test::sent_to_tagged(messages, w, "interactive_sound");
    test::Sent music = test::sent_to_tagged(messages, w, "ingame_music");
    eng::GameObject* range = test::spawn_range(w);

    HealthRange() {
        // A constructor cannot use ASSERT_NE, so a range that failed to spawn is only skipped here
        // and the cases assert on it.
        if (range) r.step(30);
    }
    eng::GameObject& soldier(const char* name) { return *range->transform().find(std::string("Soldiers/") + name); }
    enemy_damage& health(const char* name) { return *soldier(name).get_component<enemy_damage>(); }
    eng::Transform& bar_fill(const char* name) { return soldier(name).transform().find("HealthBar/Fg")->transform(); }
    // Counts by tag, so a body drops out as soon as it is retagged, although the object is still
    // in the world.
    int living() { return w.count_with_tag(eng::Name("enemy_soldier")); }
    int blood() { return count_named(w, "SoldierBlood"); }
    int explosions() { return count_named(w, "BarrelBlast"); }
    void hit(const char* name, float damage) { w.send_message(soldier(name), "damage_is", damage); }
};

struct EnemyHealth : ::testing::Test, HealthRange {
    void SetUp() override { ASSERT_NE(range, nullptr); }
};

TEST(EnemyDamage, IsTruncatedToWholePoints) {
    struct Case {
        float damage;
        int health;
        bool dead;
    };
    // From 100 health, 99.9 is cut to 99 and leaves 1, while 0.9 is cut to 0 and leaves 100. 1e30
    // does not fit an int: the expected -999999900 is 100 minus a cap of 1,000,000,000.
    const Case cases[] = {{99.9f, 1, false}, {0.9f, 100, false}, {100.0f, 0, true}, {150.0f, -50, true},
                          {1e30f, -999999900, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        HealthRange h;
        ASSERT_NE(h.range, nullptr);
        h.hit("CoverLeft", c.damage);
        EXPECT_EQ(h.health("CoverLeft").health_value, c.health);
        EXPECT_EQ(h.health("CoverLeft").is_dead, c.dead);
        // Holds for the 0.9 row too: a hit that takes no points still bleeds.
        EXPECT_EQ(h.blood(), 1);
    }
}

TEST_F(EnemyHealth, AHitLeavingOnePointShowsTheBarAndPlaysTheHitReaction) {
    auto* patrol = soldier("PatrolLeft").get_component<ground_patrol_movement>();
    // Checked first, so that the false after the hit is known to come from the hit.
    ASSERT_TRUE(patrol->is_normal_moving);
    hit("PatrolLeft", 99.9f);
    EXPECT_EQ(health("PatrolLeft").health_value, 1);
    EXPECT_EQ(blood(), 1);
    EXPECT_NEAR(bar_fill("PatrolLeft").local_scale().x, 0.01f, 1e-6f);
    EXPECT_TRUE(patrol->is_hitted);
    EXPECT_FALSE(patrol->is_normal_moving);
    // The flags change with the message, but the animator needs frames to move into the hit state.
    r.step(2);
    EXPECT_TRUE(soldier("PatrolLeft").get_component<eng::Animator>()->current_state(0).is_name("hit_state"));
}

TEST_F(EnemyHealth, NotANumberIsRefusedWithOneLine) {
    // Each ordered comparison with NaN is false and converting it to int is undefined, so it has
    // to be refused before the damage is cut to whole points.
    hit("CoverLeft", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(health("CoverLeft").health_value, 100);
    EXPECT_EQ(blood(), 0);
    EXPECT_EQ(r.log().count_containing("not a number"), 1);
}

TEST_F(EnemyHealth, DeathRetagsCountsOnceAndRemovesTheBodyLater) {
    const int before = living();
    // Starts from 3 so that the death is seen to add one to the count, not to set it to 1.
    GameManager::soldier_killed = 3;
    hit("CoverLeft", 60.0f);
    hit("CoverLeft", 40.0f);  // exactly 0: dies
    EXPECT_TRUE(health("CoverLeft").is_dead);
    EXPECT_EQ(soldier("CoverLeft").tag(), eng::Name("dead_soldier"));
    EXPECT_EQ(living(), before - 1);  // at once, the body stays
    EXPECT_EQ(GameManager::soldier_killed, 4);
    EXPECT_EQ(voice.count("play_enemy_hit_sound"), 1);
    EXPECT_FLOAT_EQ(bar_fill("CoverLeft").local_scale().x, 0.0f);  // empty bar first...
    EXPECT_FALSE(soldier("CoverLeft").transform().find("HealthBar")->active_self());  // ...then hidden
    EXPECT_TRUE(soldier("CoverLeft").get_component<eng::Animator>()->get_bool("Dead2"));

    // Taken after the two accepted hits, so only blood spawned by the hits on the corpse would
    // change it.
    const int blood_before = blood();
    hit("CoverLeft", 50.0f);  // a corpse takes nothing
    w.send_message(soldier("CoverLeft"), "die_with_barrel_explosion");
    EXPECT_EQ(health("CoverLeft").health_value, 0);
    EXPECT_EQ(blood(), blood_before);
    EXPECT_EQ(GameManager::soldier_killed, 4);
    EXPECT_EQ(voice.count("play_enemy_hit_sound"), 1);

    // The ref can still be asked once the object is gone, whereas soldier() would dereference a
    // failed find.
    eng::ObjectRef body = soldier("CoverLeft").ref();
    r.step_seconds(4.9);
    EXPECT_TRUE(body.alive());
    r.step_seconds(0.2);
    EXPECT_FALSE(body.alive());
}

TEST_F(EnemyHealth, AirStrikeKillsWithOneExplosionAndOnABodyOnlyExplodes) {
    w.send_message(soldier("PatrolLeft"), "die_with_air_strike");
    EXPECT_TRUE(health("PatrolLeft").is_dead);
    EXPECT_EQ(explosions(), 1);
    EXPECT_EQ(blood(), 1);
    w.send_message(soldier("PatrolLeft"), "die_with_air_strike");
    // The strike on the body adds a second blast but no blood and no kill, so the explosion does
    // not depend on the soldier being alive.
    EXPECT_EQ(explosions(), 2);
    EXPECT_EQ(blood(), 1);
    EXPECT_EQ(GameManager::soldier_killed, 1);
}

TEST_F(EnemyHealth, DeathLowersTheAlarmCountByExactlyOneOnlyForASoldierThatFired) {
    // Two calls bring the count to 2, so a death that lowered it twice or cleared it would show as
    // 0 instead of 1.
    enemy_alarm_manager::soldier_opened_fire();
    enemy_alarm_manager::soldier_opened_fire();
    soldier("PatrolLeft").get_component<ground_soldier_attack>()->i_am_alarmed = true;
    hit("PatrolLeft", 500.0f);
    EXPECT_EQ(enemy_alarm_manager::alarmed(), 1);
    hit("PatrolLeft", 500.0f);  // dead already
    hit("PatrolRight", 500.0f);  // never fired
    EXPECT_EQ(enemy_alarm_manager::alarmed(), 1);
}

TEST_F(EnemyHealth, TheMusicSwitchesOnceAMissionEvenFromHitsOnABody) {
    hit("CoverLeft", 500.0f);
    hit("CoverLeft", 1.0f);
    hit("CoverRight", 1.0f);
    // The first hit makes the switch; the hit on the body and the one on a second soldier find the
    // mission already alarmed and send nothing.
    EXPECT_EQ(music.count("change_music"), 1);
    EXPECT_TRUE(mission_alarm::music_alarmed());

    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));  // the next mission starts quiet
    EXPECT_FALSE(mission_alarm::music_alarmed());
}

TEST_F(EnemyHealth, AlertsReachTheMovementAndNotABody) {
    // Dead before the broadcast, CoverRight has lost the enemy_soldier tag and is passed by. The
    // direct message further down checks that its mover also ignores an alert that does arrive.
    hit("CoverRight", 500.0f);
    w.send_to_tagged(eng::Name("enemy_soldier"), eng::Name("start_shooting"));
    EXPECT_TRUE(soldier("CoverLeft").get_component<cover_seeking_movement>()->firing_mode_activated);
    EXPECT_TRUE(soldier("CoverLeft").get_component<eng::Animator>()->get_bool("scared_run"));
    EXPECT_TRUE(soldier("PatrolLeft").get_component<ground_patrol_movement>()->is_chukanna);  // walking: first reaction

    w.send_message(soldier("CoverRight"), "start_shooting");  // a body is no longer tagged; sent anyway
    auto* mover = soldier("CoverRight").get_component<cover_seeking_movement>();
    EXPECT_FALSE(mover->firing_mode_activated);
    // -1 means no firing position is held, so the body has not taken one from the living.
    EXPECT_EQ(mover->recieve_pos_firing, -1);
}

TEST(HealthBar, FillIsHealthOverAHundredClamped) {
    struct Case {
        int health;
        float fill;
    };
    for (const Case c : {Case{100, 1.0f}, Case{50, 0.5f}, Case{1, 0.01f}, Case{0, 0.0f}, Case{150, 1.0f},
                         Case{-20, 0.0f}}) {
        SCOPED_TRACE(c.health);
        eng::Runner r;
        eng::GameObject& bar = r.world().create_object("Bar");
        eng::GameObject& fg = r.world().create_object("Fg", &bar);
        bar.add_component<health_bar_controller>().fg_object = fg.ref();
        r.world().send_message(bar, "change_health", c.health);
        EXPECT_NEAR(fg.transform().local_scale().x, c.fill, 1e-6f);
        // The fill shifts left as it shrinks: at 50 health the scale is 0.5 and x is -0.75, which
        // for a fill 3 units wide keeps the left edge at -1.5.
        EXPECT_NEAR(fg.transform().local_position().x, -1.5f * (1.0f - c.fill), 1e-6f);
    }
}

TEST(DamageManager, IsRemovedWhenItsHealthRunsOut) {
    eng::Runner r;
    eng::GameObject& crate = r.world().create_object("Crate");
    crate.add_component<enemy_damage_manager>();
    eng::ObjectRef ref = crate.ref();
    r.world().send_message(crate, "damage_is", 60.0f);
    // Gives a removal time to happen, so being alive afterwards means 60 points were not enough;
    // the 40 that follow bring the total to 100.
    r.step();
    EXPECT_TRUE(ref.alive());
    r.world().send_message(crate, "damage_is", 40.0f);
    r.step();
    EXPECT_FALSE(ref.alive());
}

}  // namespace
