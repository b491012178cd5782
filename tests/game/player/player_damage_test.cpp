// player_damage_controller: the health total from the weapon and its health
// stat, hits accepted, absorbed and ignored, the deferred lump every 3.5 s,
// death at exactly the total, the medic kit, the HUD and the damage overlay.
#include <gtest/gtest.h>

#include "engine/camera_shake.h"
#include "engine/message_log.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/player/hud_object.h"
#include "game/player/player_damage_controller.h"
#include "player_rig.h"
#include "support/sent.h"

namespace {

struct HealthRig {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    player_damage_controller* health = nullptr;
    test::Sent hud;
    test::Sent voice;
    eng::Image* overlay = nullptr;

    // A player in the given mission, with weapon `weapon` and its stored health stat (0: none stored).
    void build(int mission, int weapon = 1, int health_stat = 1, bool with_hud = true) {
        GameManager::level_no = mission;
        r.store().set_int("weapon_sel_1", weapon);
        if (health_stat > 0) r.store().set_int("weapon_" + std::to_string(weapon) + "_health", health_stat);
        if (with_hud) hud = test::sent_to(messages, test::make_hud(w, 0));
        voice = test::sent_to_tagged(messages, w, "interactive_sound");
        eng::GameObject& texture = w.create_object("player_damage_texture");
        overlay = &texture.add_component<eng::Image>();
        eng::GameObject* player = test::instantiate_fixture(w, "look_rig.json");
        health = &player->add_component<player_damage_controller>();
        r.step(1);
    }
    void hit(float damage) { w.send_message(health->game_object(), "make_damage", damage); }
    void kit_hit() { w.send_message(health->game_object(), "TakeDamage", 1); }
};

struct Health : ::testing::Test, HealthRig {};

TEST_F(Health, TotalFromWeaponNumberAndHealthStat) {
    struct Case {
        int weapon, stat;
        float total;
    };
    const Case cases[] = {{1, 1, 250}, {3, 2, 1200}, {2, 0, 500}, {2, 3, 1100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " stat " << c.stat);
        HealthRig t;
        t.build(5, c.weapon, c.stat);
        EXPECT_FLOAT_EQ(t.health->total_health, c.total);
    }
}

TEST(HealthTables, InvulnerabilityAndKitBulletDamageByMission) {
    struct Case {
        int mission;
        float invulnerable, bullet;
    };
    const Case cases[] = {{1, 0.3f, 10}, {5, 0.3f, 10}, {6, 0.3f, 15}, {15, 0.3f, 20},
                          {18, 0.3f, 25}, {19, 0.25f, 25}, {20, 0.2f, 25}, {21, 0.15f, 30}, {22, 0.1f, 30},
                          {30, 0.1f, 35}, {31, 0.1f, 40}, {40, 0.1f, 40}, {41, 0.1f, 45},
                          {51, 0.1f, 50}, {60, 0.1f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        EXPECT_NEAR(player_damage_controller::invulnerability_for(c.mission), c.invulnerable, 1e-5f);
        EXPECT_FLOAT_EQ(player_damage_controller::kit_bullet_damage(c.mission), c.bullet);
    }
}

TEST_F(Health, FirstFrameTellsTheHudNothingIsTakenYet) {
    build(2);
    ASSERT_EQ(hud.count("health_changes"), 1);
    EXPECT_FLOAT_EQ(hud.last("health_changes")->arg.number(), 0.0f);
    EXPECT_FALSE(overlay->enabled());
}

TEST_F(Health, WhatAFirstHitCosts) {
    struct Case {
        const char* name;
        int mission;
        bool kit;  // a kit soldier's bullet, else the rifle's miss penalty
        float cost;
    };
    const Case cases[] = {{"kit bullet, mission 2, halved", 2, true, 5}, {"kit bullet, mission 4", 4, true, 10},
                          {"kit bullet, mission 6", 6, true, 15}, {"rifle penalty, mission 2", 2, false, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HealthRig t;
        t.build(c.mission);
        if (c.kit) t.kit_hit();
        else t.hit(12.0f);
        EXPECT_FLOAT_EQ(t.health->overall_damage, c.cost);
        EXPECT_FLOAT_EQ(t.hud.last("health_changes")->arg.number(), c.cost);
    }
}

// A hit inside the recovery window is absorbed and paid with the window's lump; the lump is a hit
// of its own. Once nobody hits the player any more, the windows close at no cost: health does
// not keep draining.
TEST_F(Health, AHitInsideTheWindowIsPaidWithItsLumpAndQuietWindowsCostNothing) {
    build(4);
    kit_hit();
    EXPECT_FLOAT_EQ(health->overall_damage, 10.0f);
    r.step_seconds(1.0);
    kit_hit();  // absorbed
    EXPECT_FLOAT_EQ(health->overall_damage, 10.0f);
    EXPECT_EQ(health->total_bullet_missed_during_healing, 1);
    r.step_seconds(2.55);  // 3.5 s after the first hit
    EXPECT_FLOAT_EQ(health->overall_damage, 20.0f);
    r.step_seconds(30.0);
    EXPECT_FLOAT_EQ(health->overall_damage, 20.0f);
    EXPECT_EQ(voice.count("player_hit"), 2);
    EXPECT_EQ(health->total_bullet_missed_during_healing, 1);  // the mission's count stays
    EXPECT_TRUE(health->is_healed);
    EXPECT_TRUE(health->can_damage);
}

TEST_F(Health, TheLumpIsCappedAt19) {
    build(4);
    kit_hit();
    for (int i = 0; i < 3; ++i) {
        r.step_seconds(0.5);
        kit_hit();
    }
    r.step_seconds(2.05);
    EXPECT_FLOAT_EQ(health->overall_damage, 10.0f + 19.0f);
}

// Once the mission is out of play nothing hurts the player: not the soldiers' last bullets of
// either family, not the deferred lump, not the rifle's miss penalty; nor before the start or
// while paused. In play again (resumed) he takes hits as before.
TEST_F(Health, NothingHurtsThePlayerOutsidePlay) {
    build(4);
    InGameGUI& gui = *hud.target->get_component<InGameGUI>();
    kit_hit();
    r.step_seconds(1.0);
    kit_hit();  // absorbed: a lump of 10 is due 3.5 s after the first hit
    const float before = health->overall_damage;
    for (int mode : {2, -1, 1}) {
        SCOPED_TRACE(testing::Message() << "Mode " << mode);
        gui.Mode = mode;
        r.step_seconds(4.0);  // a lump would have come due
        kit_hit();
        hit(12.0f);
        EXPECT_FLOAT_EQ(health->overall_damage, before);
    }
    EXPECT_EQ(voice.count("player_hit"), 1);
    gui.Mode = 0;
    kit_hit();
    EXPECT_FLOAT_EQ(health->overall_damage, before + 10.0f);
}

TEST_F(Health, AWinTriggeredStillInPlayModeEndsTheDamage) {
    build(4);
    GameManager& manager = hud.target->add_component<GameManager>();
    kit_hit();
    manager.player_won();  // the end panel follows 3 s later; the soldiers shoot on meanwhile
    r.step_seconds(4.0);
    kit_hit();              // would be absorbed into the lump due 7 s after the first hit
    r.step_seconds(3.6);
    EXPECT_FLOAT_EQ(health->overall_damage, 10.0f);
    EXPECT_EQ(voice.count("player_hit"), 1);
}

TEST_F(Health, HitsDuringInvulnerabilityAfterTheWindowAreIgnored) {
    build(4);
    hit(10.0f);
    r.step_seconds(1.0);
    kit_hit();             // absorbed: its lump is taken as a hit when the window closes
    r.step_seconds(2.55);  // the lump was just accepted: invulnerable for 0.3 s, window open again
    ASSERT_FALSE(health->can_damage);
    EXPECT_FLOAT_EQ(health->overall_damage, 20.0f);
    health->is_healed = true;  // as if the window had closed while still invulnerable
    hit(50.0f);
    EXPECT_FLOAT_EQ(health->overall_damage, 20.0f);
    EXPECT_EQ(health->total_bullet_missed_during_healing, 1);
}

TEST_F(Health, DeathAtExactlyTheTotalIsReportedOnce) {
    build(5);
    hit(240.0f);
    r.step_seconds(1.0);
    kit_hit();  // absorbed: paid as 10 with the lump 3.5 s after the first hit
    r.step_seconds(2.4);
    EXPECT_FALSE(health->is_player_dead);
    EXPECT_EQ(hud.count("player_dead"), 0);
    r.step_seconds(0.15);
    EXPECT_FLOAT_EQ(health->overall_damage, 250.0f);
    EXPECT_TRUE(health->is_player_dead);
    EXPECT_EQ(hud.count("player_dead"), 1);
    r.step_seconds(10.0);
    hit(100.0f);
    EXPECT_EQ(hud.count("player_dead"), 1);
    EXPECT_FLOAT_EQ(health->overall_damage, 250.0f);
}

TEST_F(Health, AfterAQuietWindowTheNextHitIsTakenAtOnce) {
    build(5);
    hit(12.0f);
    r.step_seconds(4.0);  // the window closed with nothing absorbed: no lump, ready again
    hit(12.0f);
    EXPECT_FLOAT_EQ(health->overall_damage, 24.0f);
    EXPECT_EQ(health->total_bullet_missed_during_healing, 0);
    EXPECT_EQ(voice.count("player_hit"), 2);
}

TEST_F(Health, TheMedicKitAfterDeathClearsTheCountButDoesNotRevive) {
    build(5);
    hit(300.0f);
    ASSERT_TRUE(health->is_player_dead);
    w.send_message(health->game_object(), "use_medic_kit");
    EXPECT_FLOAT_EQ(hud.last("health_changes")->arg.number(), 0.0f);
    r.step_seconds(5.0);
    hit(10.0f);
    EXPECT_FLOAT_EQ(health->overall_damage, 0.0f);
}

TEST_F(Health, IsAliveEndsAt100EvenWithALargerTotal) {
    build(5, 3, 2);
    IHealthCallbacks& callbacks = *health;
    hit(99.0f);
    EXPECT_TRUE(callbacks.IsAlive());
    EXPECT_EQ(callbacks.Health(), 99);
    callbacks.set_Health(100);
    EXPECT_FALSE(callbacks.IsAlive());
    EXPECT_FALSE(health->is_player_dead);
    callbacks.set_MaxHealth(7);
    EXPECT_EQ(callbacks.MaxHealth(), 7);
}

TEST_F(Health, AnAcceptedHitShakesTheCameraAndShowsTheOverlayUntilInvulnerabilityEnds) {
    build(5);
    eng::CameraShake* shake = w.find("Player/View/Main Camera")->get_component<eng::CameraShake>();
    hit(10.0f);
    EXPECT_TRUE(shake->shaking());
    EXPECT_TRUE(overlay->enabled());
    overlay->color.a = 1.0f;
    r.step(5);
    EXPECT_LT(overlay->color.a, 1.0f);  // fading while invulnerable
    EXPECT_FLOAT_EQ(overlay->color.r, 41.0f);
    r.step_seconds(0.3);
    EXPECT_FALSE(overlay->enabled());
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
    EXPECT_TRUE(health->can_damage);
}

TEST_F(Health, PausedTimeClearsTheOverlay) {
    build(5);
    overlay->color.a = 0.5f;
    eng::set_time_scale(0.0f);
    r.step(1);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
}

TEST_F(Health, WithoutHudOrOverlayDamageStillCounts) {
    GameManager::level_no = 5;
    eng::GameObject* player = test::instantiate_fixture(w, "look_rig.json");
    health = &player->add_component<player_damage_controller>();
    r.step(1);
    hit(250.0f);
    EXPECT_TRUE(health->is_player_dead);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

}  // namespace
