// The security terminal's objective as a player meets it, on the game's own
// prefabs: the button that walks the sniper over once the guards are down, the
// hack, the tower's sirens that only a sounding alarm lets him shoot out, and
// the escape clock that stops when the last siren is silenced.
#include <gtest/gtest.h>

#include "engine/layers.h"
#include "engine/physics/collider.h"

#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/hud_link.h"
#include "game/vehicles/computer_controller.h"
#include "game/vehicles/terminal_approach.h"
#include "game/vehicles/tower_alarms.h"
#include "vehicles_fixture.h"

namespace {

int mode_in_play = hud_link::in_play;

struct TerminalObjective : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    vtest::WaveCheckCounter& env = vtest::object_at(w, "Env", "env").add_component<vtest::WaveCheckCounter>();
    test::Sent hud = vtest::sent_at(messages, w, "Hud", "ingamegui");
    eng::GameObject& player = vtest::object_at(w, "Player", "Player", eng::Vec3(0, 1.6f, -20));
    eng::GameObject* terminal = nullptr;
    eng::GameObject* tower = nullptr;
    hud_link::Hooks saved = hud_link::hooks();

    TerminalObjective() {
        hud_link::hooks().mode = [](const eng::GameObject&) { return std::optional<int>(mode_in_play); };
        mode_in_play = hud_link::in_play;
        auto& body = player.add_component<eng::CapsuleCollider>();
        body.radius = 0.4f;
        body.height = 1.8f;
        player.add_component<eng::Rigidbody>().is_kinematic = true;
        tower = &vtest::object_at(w, "Alarms", "Enemy", eng::Vec3(0, 0, 60));
        auto& system = tower->add_component<alarm_system>();
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* unit = w.instantiate(w.load_prefab("prefab:props/alarm_unit"),
                                                  eng::Vec3(-1.0f + 2.0f * i, 12, 60), eng::quat_identity);
            unit->transform().set_parent(tower);
            system.units.push_back(unit->ref());
        }
        terminal = w.instantiate(w.load_prefab("prefab:vehicles/security_terminal"), eng::Vec3(3, 0, -19),
                                 eng::quat_identity);
        terminal->get_component<computer_controller>()->alarm_system = tower->ref();
        r.step(2);
    }
    ~TerminalObjective() override { hud_link::hooks() = saved; }

    eng::GameObject* button() { return terminal->transform().find("ButtonCanvas/HackButton"); }
    computer_controller& computer() { return *terminal->get_component<computer_controller>(); }
    eng::GameObject* unit(int i) { return tower->get_component<alarm_system>()->units[i].get(); }
    void walk_in_and_hack() {
        r.step(terminal_approach::check_frames);
        w.send_message(*terminal, "walk_to_terminal");
        ASSERT_TRUE(r.step_until([&] { return computer().timer_start; }, 60 * 10));
    }
};

TEST_F(TerminalObjective, TheButtonIsOfferedOnlyInPlayWithNoGuardStanding) {
    eng::GameObject& guard = vtest::object_at(w, "Guard", "AI", eng::Vec3(0, 0, 40));
    r.step(terminal_approach::check_frames);
    EXPECT_FALSE(button()->active_self());
    w.send_message(*terminal, "walk_to_terminal");  // refused while he stands
    r.step(120);
    EXPECT_EQ(player.transform().position(), eng::Vec3(0, 1.6f, -20));
    guard.set_tag(eng::Name("dead_soldier"));
    mode_in_play = 1;  // paused
    r.step(terminal_approach::check_frames);
    EXPECT_FALSE(button()->active_self());
    mode_in_play = hud_link::in_play;
    r.step(terminal_approach::check_frames);
    EXPECT_TRUE(button()->active_self());
}

TEST_F(TerminalObjective, PressingTheButtonWalksThePlayerIntoTheTriggerAndTheHackBegins) {
    r.step(terminal_approach::check_frames);
    w.send_message(*terminal, "walk_to_terminal");
    EXPECT_FALSE(button()->active_self());
    ASSERT_TRUE(r.step_until([&] { return computer().start_fill; }, 60 * 3));  // on entering the trigger
    r.step_seconds(terminal->get_component<terminal_approach>()->walk_seconds);
    const eng::Vec3 spot = terminal->transform().find("Spot")->transform().position();
    EXPECT_NEAR(player.transform().position().x, spot.x, 1e-3f);
    EXPECT_NEAR(player.transform().position().z, spot.z, 1e-3f);
    EXPECT_FLOAT_EQ(player.transform().position().y, 1.6f);  // he keeps his height
    EXPECT_FALSE(player.compare_tag("Player"));              // hidden while he works
    r.step(terminal_approach::check_frames);
    EXPECT_FALSE(button()->active_self());  // once only
}

// On relief the post stands on a rise above the terminal's ground: the player walks down
// to it and stands over its spot as high as he stood over his post, inside its trigger.
TEST_F(TerminalObjective, FromAPostOnARiseThePlayerWalksDownIntoTheTrigger) {
    auto ground = [&](const char* name, eng::Vec3 at, eng::Vec3 size) {
        eng::GameObject& g = w.create_object(name);
        g.set_layer(eng::layer_from_name("Ground"));
        g.transform().set_position(at);
        g.add_component<eng::BoxCollider>().size = size;
    };
    ground("Rise", {0, 2.0f, -20}, {4, 4, 4});       // its top at 4, under the player
    ground("Field", {3, -0.5f, -19}, {10, 1, 10});  // its top at 0, under the terminal
    player.transform().set_position({0, 5.6f, -20});
    r.step(terminal_approach::check_frames);
    w.send_message(*terminal, "walk_to_terminal");
    ASSERT_TRUE(r.step_until([&] { return computer().start_fill; }, 60 * 3));
    r.step_seconds(terminal->get_component<terminal_approach>()->walk_seconds);
    const eng::Vec3 spot = terminal->transform().find("Spot")->transform().position();
    EXPECT_NEAR(player.transform().position().y, spot.y + 1.6f, 1e-3f);
}

TEST_F(TerminalObjective, SealedSirensShrugOffHitsUntilTheHackSetsThemOff) {
    w.send_message(*unit(0), "make_damage", 10.0f);
    w.send_message(*unit(1), "explode_barrel");
    r.step(10);
    ASSERT_NE(unit(0), nullptr);
    ASSERT_NE(unit(1), nullptr);
    EXPECT_FALSE(unit(0)->transform().find("Siren")->active_self());
    walk_in_and_hack();
    EXPECT_TRUE(unit(0)->transform().find("Siren")->active_self());
    w.send_message(*unit(0), "make_damage", 10.0f);
    r.step();
    EXPECT_EQ(unit(0), nullptr);
    EXPECT_TRUE(tower->compare_tag("Enemy"));  // one siren still sounds
    EXPECT_TRUE(env.enemies_at_wave_check.empty());
}

TEST_F(TerminalObjective, SilencingTheLastSirenStopsTheClockAndLetsTheWavesGoOn) {
    walk_in_and_hack();
    for (int i = 0; i < 2; ++i) w.send_message(*unit(i), "make_damage", 10.0f);
    r.step(alarm_system::check_frames + 1);
    EXPECT_FALSE(tower->compare_tag("Enemy"));
    EXPECT_EQ(env.enemies_at_wave_check, (std::vector<int>{0}));  // asked once, no longer counted
    EXPECT_FALSE(computer().timer_start);
    EXPECT_TRUE(computer().alarms_silenced);
    EXPECT_EQ(hud.count("Objective_Completed"), 2);  // the hack, then the alarms
    r.step_seconds(computer().timeLeft + 5.0);
    EXPECT_EQ(hud.count("game_lost_called"), 0);
}

TEST_F(TerminalObjective, WithASirenLeftTheClockStillLosesTheMission) {
    walk_in_and_hack();
    w.send_message(*unit(0), "make_damage", 10.0f);
    ASSERT_TRUE(r.step_until([&] { return hud.count("game_lost_called") > 0; }, 60 * 95));
    EXPECT_TRUE(tower->compare_tag("Enemy"));
}

}  // namespace
