// Kit soldier health and death: the mission-scaled health, every way damage
// arrives (player shots, blasts carrying floats, rockets, air strikes), the
// alarm on the first hit, and what a death leaves behind and reports.
#include <gtest/gtest.h>

#include "game/ai_kit/ai_health.h"
#include "game/mission/game_manager.h"
#include "game/weapons/gun.h"
#include "kit_fixture.h"

namespace {

using kit_test::brain;
using kit_test::health;

TEST(KitHealth, StartsAtTwentyPerMissionToTenThenTenMorePerMissionAndAHundredOutsideOne) {
    struct Case {
        int mission;
        int health;
    };
    for (const Case c : {Case{0, 100}, Case{1, 20}, Case{3, 60}, Case{10, 200}, Case{11, 210}, Case{12, 220},
                         Case{30, 400}, Case{31, 410}, Case{60, 700}}) {
        SCOPED_TRACE(c.mission);
        kit_test::Level l;
        GameManager::level_no = c.mission;
        eng::GameObject* s = l.soldier({0, 0, 0});
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(health(*s).health, c.health);
        EXPECT_EQ(health(*s).maxHealth, c.health);
    }
}

// The curve a player who upgrades his rifle can follow: in every mission of both campaigns a
// head shot of the unupgraded rifle kills, and the fully upgraded rifle (damage level 3)
// kills with three body hits at most.
TEST(KitHealth, TheRifleKeepsUpWithTheCurveThroughBothCampaigns) {
    Gun rifle;
    for (int mission = 1; mission <= 60; ++mission) {
        SCOPED_TRACE(mission);
        const int health = Korvane::AIHealth::health_for_mission(mission);
        EXPECT_GT(Gun::head_shot_damage + rifle.damage_for(1, mission), health);
        const int body = rifle.damage_for(3, mission);
        EXPECT_LE((health + body - 1) / body, 3);
        if (mission > 1) {
            EXPECT_LE(Korvane::AIHealth::health_for_mission(mission - 1), health);
        }
    }
}

TEST(KitHealth, EveryDamageMessageReachesTheDamageStep) {
    struct Case {
        const char* name;
        const char* message;
        eng::Arg arg;
        bool dies;
    };
    // Mission 3: 60 health.
    for (const Case& c : {Case{"sniper hit as float", "damage_is", eng::Arg(75.0f), true},
                          Case{"sniper hit as int", "damage_is", eng::Arg(59), false},
                          Case{"rocket blast float", "TakeDamage", eng::Arg(1000.0f), true},
                          Case{"blast wound float", "TakeDamage", eng::Arg(50.0f), false},
                          Case{"int damage", "TakeDamage", eng::Arg(60), true}}) {
        SCOPED_TRACE(c.name);
        kit_test::Level l;
        GameManager::level_no = 3;
        eng::GameObject* s = l.soldier({0, 0, 0});
        l.r.step();
        {
            eng::World::DestroyHold hold(l.w);  // a death removes the soldier once we have looked
            s->send_message(c.message, c.arg);
            EXPECT_EQ(health(*s).health, 60 - static_cast<int>(c.arg.kind == eng::Arg::Kind::real ? c.arg.f : c.arg.i));
            EXPECT_EQ(health(*s).one_time, c.dies);
        }
        l.r.step();
        EXPECT_EQ(GameManager::soldier_killed, c.dies ? 1 : 0);
        EXPECT_EQ(l.count_named("KitRagdoll"), c.dies ? 1 : 0);
    }
}

TEST(KitHealth, DeathLeavesARagdollInPlaceAndReportsOnce) {
    kit_test::Level l;
    GameManager::level_no = 2;
    eng::GameObject* s = l.soldier({3, 0, -4}, "enemies/kit_soldier_heavy", 90.0f);
    l.r.step();
    const eng::Vec3 where = s->transform().position();
    const eng::ObjectRef ref = s->ref();
    {
        eng::World::DestroyHold hold(l.w);  // as inside a frame: the soldier goes at its end
        // Two fatal rays in one frame: one kill.
        health(*s).TakeDamage(100);
        health(*s).TakeDamage(100);
        EXPECT_EQ(s->tag(), eng::Name("dead_soldier"));
    }
    l.r.step();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(GameManager::soldier_killed, 1);
    EXPECT_EQ(l.env.count("CheckForWaves"), 1);
    EXPECT_EQ(l.voice.count("enemy_die_play"), 1);
    eng::GameObject* body = nullptr;
    l.w.for_each_object([&](eng::GameObject& o) {
        if (o.name() == "KitRagdoll") body = &o;
    });
    ASSERT_NE(body, nullptr);
    EXPECT_LT(eng::distance(body->transform().position(), where), 0.2f);
    EXPECT_EQ(body->tag(), eng::Name("dead_soldier"));
}

TEST(KitHealth, FirstHitAlertsEveryKitSoldierBeforeTheDamage) {
    kit_test::Level l;
    GameManager::level_no = 5;
    eng::GameObject* a = l.soldier({-10, 0, -10});
    eng::GameObject* b = l.soldier({10, 0, -10});
    eng::GameObject* c = l.soldier({0, 0, -20});
    l.r.step();
    a->send_message("damage_is", 1.0f);
    for (eng::GameObject* s : {a, b, c}) {
        EXPECT_TRUE(brain(*s).I_am_Alerted);
        EXPECT_TRUE(brain(*s).attacking_bool);
    }
    // The alarm reaches the others first; places go out in order.
    EXPECT_EQ(brain(*b).my_id_for_attacking, 0);
    EXPECT_EQ(brain(*c).my_id_for_attacking, 1);
    EXPECT_EQ(brain(*a).my_id_for_attacking, 2);
    EXPECT_EQ(health(*a).health, 99);
}

TEST(KitHealth, RocketKillsItsTargetAndNeighboursWithinFiveUnits) {
    kit_test::Level l;
    GameManager::level_no = 4;
    eng::GameObject* hit = l.soldier({0, 0, 0});
    eng::GameObject* near = l.soldier({4, 0, 0});
    eng::GameObject* far = l.soldier({0, 0, -12});
    l.r.step();
    const eng::ObjectRef hit_ref = hit->ref(), near_ref = near->ref();
    hit->send_message("die_with_rocket");
    l.r.step(3);
    EXPECT_FALSE(hit_ref.alive());
    EXPECT_FALSE(near_ref.alive());
    EXPECT_EQ(health(*far).health, 80);
    EXPECT_TRUE(brain(*far).I_am_Alerted);
    EXPECT_EQ(GameManager::soldier_killed, 2);
    EXPECT_EQ(l.voice.count("barrel_shot_sound"), 1);
}

TEST(KitHealth, AirStrikeKillsAtOnce) {
    kit_test::Level l;
    GameManager::level_no = 30;
    eng::GameObject* s = l.soldier({0, 0, 0});
    l.r.step();
    const eng::ObjectRef ref = s->ref();
    s->send_message("die_with_air_strike");
    l.r.step();
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(GameManager::soldier_killed, 1);
}

}  // namespace
