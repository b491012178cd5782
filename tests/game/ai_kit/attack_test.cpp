// Kit soldiers' weapons: rays that pass the shooter's own colliders, never hurt
// another kit soldier and stop at it, the fire cadence, and a whole fight in
// which a soldier that sees the player runs to its place and wears the player down.
#include <gtest/gtest.h>

#include "engine/figure.h"
#include "engine/nav/nav_agent.h"
#include "game/player/player_damage_controller.h"
#include "kit_fixture.h"

namespace {

using kit_test::brain;

eng::GameObject* stand_guard(eng::GameObject* s) {
    brain(*s).wandering_pos_distributor_ref.reset();
    return s;
}

// A soldier at the origin facing the player, its own brain switched off so the test fires by hand.
struct Range {
    kit_test::Level l{{0, 0, 20}};
    eng::GameObject* shooter = stand_guard(l.soldier({0, 0, 0}));
    Korvane::AIAttack& gun = brain(*shooter).attack;

    Range() {
        l.r.step();
        brain(*shooter).set_enabled(false);
        gun.shoot.delay = 0.0f;  // the next Shoot fires
    }
    eng::Vec3 chest() { return l.player->transform().position() + eng::Vec3(0, 1.2f, 0); }
};

TEST(KitAttack, RaysPassTheShootersOwnHeadWhateverItsLayer) {
    Range g;
    // Fire from behind the soldier's own head: the ray crosses it on its way to the player.
    eng::GameObject& behind = g.l.at("BehindHead", {0, 1.62f, -0.6f}, g.shooter);
    g.gun.attackPoint = behind.ref();
    ASSERT_TRUE(g.gun.Shoot({0, 1.62f, 20.0f}));
    EXPECT_EQ(g.l.player_health().hits, 1);
    EXPECT_EQ(g.l.player_health().health, 250 - g.gun.shoot.rayBullet.damage);
}

TEST(KitAttack, ARayThatMeetsAnotherKitSoldierHurtsNobody) {
    Range g;
    const eng::Vec3 from = g.shooter->transform().find("FirePoint")->transform().position();
    const eng::Vec3 aim{0, 1.6f, 20};
    // Another soldier whose head sits on the line of fire, half way.
    const eng::Vec3 on_line = from + (aim - from) * 0.5f;
    eng::GameObject* mate = g.l.soldier(on_line - eng::Vec3(0, 1.62f, 0));
    g.l.r.step();
    brain(*mate).set_enabled(false);
    const int mate_health = kit_test::health(*mate).health;
    ASSERT_TRUE(g.gun.Shoot(aim));
    EXPECT_EQ(g.l.player_health().hits, 0);
    EXPECT_EQ(kit_test::health(*mate).health, mate_health);
    EXPECT_FALSE(brain(*mate).I_am_Alerted);
}

TEST(KitAttack, FiresOncePerDelayAtSixtyFramesASecond) {
    Range g;
    g.gun.shoot.delay = 0.5f;
    g.gun.s_Delay[0] = 0.5f;
    int shots = 0;
    for (int frame = 0; frame < 120; ++frame) {
        g.l.r.step();
        shots += g.gun.Shoot(g.chest()) ? 1 : 0;
    }
    EXPECT_EQ(shots, 4);
    EXPECT_EQ(g.l.player_health().hits, 4);
}

TEST(KitAttack, ASoldierThatSeesThePlayerAttacksAndThePlayersHealthFalls) {
    kit_test::Level l({0, 0, 12}, true);
    eng::GameObject* s = l.soldier({0, 0, 0});
    brain(*s).wandering_pos_distributor_ref.reset();  // on guard, facing the player
    auto* player = l.player->get_component<player_damage_controller>();
    l.r.step_seconds(0.5);
    EXPECT_TRUE(brain(*s).I_am_Alerted);  // seen within half its shooting distance
    l.r.step_seconds(8.0);
    EXPECT_GT(player->overall_damage, 0.0f);
    EXPECT_FALSE(player->is_player_dead);  // a few modest hits, not a massacre
    // It ran to the first attack place and stood there firing.
    EXPECT_EQ(brain(*s).my_id_for_attacking >= 0, true);
    const std::string pose = s->get_component<eng::Figure>()->pose;
    EXPECT_TRUE(pose == "fire" || pose == "aim" || pose == "run") << pose;
}

TEST(KitAttack, ThreeTemplatesDifferInLookSpeedAndAim) {
    kit_test::Level l;
    std::vector<eng::GameObject*> s = {l.soldier({-5, 0, 0}, "enemies/kit_soldier_rifle"),
                                       l.soldier({0, 0, 0}, "enemies/kit_soldier_smg"),
                                       l.soldier({5, 0, 0}, "enemies/kit_soldier_heavy")};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const auto& a = brain(*s[i]);
            const auto& b = brain(*s[j]);
            EXPECT_NE(s[i]->get_component<eng::Figure>()->color, s[j]->get_component<eng::Figure>()->color);
            EXPECT_NE(a.agent_attack_speed, b.agent_attack_speed);
            EXPECT_NE(a.attack.shoot.delay, b.attack.shoot.delay);
        }
    for (eng::GameObject* o : s) {
        const int damage = brain(*o).attack.shoot.rayBullet.damage;
        EXPECT_GE(damage, 1);
        EXPECT_LE(damage, 3);
    }
}

}  // namespace

namespace {

TEST(KitContent, EveryKitTemplateLoadsAndStandsOnTheNavmesh) {
    for (const char* prefab : {"ai/kit_soldier_base", "enemies/kit_soldier_rifle", "enemies/kit_soldier_smg",
                               "enemies/kit_soldier_heavy"}) {
        SCOPED_TRACE(prefab);
        kit_test::Level l;
        eng::GameObject* s = l.soldier({2, 0, -3}, prefab);
        ASSERT_NE(s, nullptr);
        l.r.step(3);
        EXPECT_EQ(s->tag(), eng::Name("AI"));
        EXPECT_TRUE(s->get_component<eng::NavMeshAgent>()->is_on_navmesh());
        EXPECT_EQ(l.r.log().count(eng::LogLevel::error), 0);
        EXPECT_EQ(l.r.log().count(eng::LogLevel::warning), 0);
    }
}

}  // namespace
