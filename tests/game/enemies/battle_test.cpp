// The whole family in the test range: soldiers patrol while the mission is
// quiet, the first shot's "start_shooting" alerts them, they run to firing and
// attack positions and shoot, and turret bullets reach the player's health.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/log.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/cover_seeking_movement.h"
#include "game/enemies/patrol_movement.h"
#include "enemy_fixture.h"
#include "support/sent.h"

namespace {

// Holds the whole test range together with the two things the battle is judged by: the probe that
// counts hits and damage on the player, and the log of messages sent to the sound object.
struct Battle : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* range = nullptr;
    test::PlayerHealthProbe* player = nullptr;
    eng::MessageLog messages{w};
    test::Sent voice;

    void SetUp() override {
        // The message log is set up before the range is spawned, so sounds from the soldiers' very
        // first frames are counted too.
        voice = test::sent_to_tagged(messages, w, "interactive_sound");
        range = test::spawn_range(w);
        ASSERT_NE(range, nullptr);
        player = w.find_object_of_type<test::PlayerHealthProbe>();
        ASSERT_NE(player, nullptr);
    }
    eng::GameObject& soldier(const char* name) { return *range->transform().find(std::string("Soldiers/") + name); }
    eng::Vec3 at(const char* name) { return soldier(name).transform().position(); }
    // Warnings and errors are added together, so either kind makes the final check fail.
    int warnings() const { return r.log().count(eng::LogLevel::warning) + r.log().count(eng::LogLevel::error); }
};

// One run passes through three stages: four quiet seconds, the alert up to the first hit, then
// fighting until 20 hits. Each stage starts from the state the last one left, so their order
// matters.
TEST_F(Battle, SoldiersPatrolUntilAlertedThenFightAndHurtThePlayer) {
    // The positions are copied before the first step, so the walked distance is a straight line
    // from the start, not the length of the path.
    const eng::Vec3 cover_start = at("CoverLeft"), patrol_start = at("PatrolLeft");
    r.step_seconds(4.0);
    EXPECT_GT(eng::distance(at("CoverLeft"), cover_start), 1.0f);    // walking to a wander point
    EXPECT_GT(eng::distance(at("PatrolLeft"), patrol_start), 1.0f);  // walking its path
    EXPECT_EQ(player->hits, 0);
    // The alert below is sent by tag, so this confirms that all four soldiers will receive it.
    EXPECT_EQ(w.count_with_tag(eng::Name("enemy_soldier")), 4);
    std::printf("[battle] t=%.2f quiet: CoverLeft walked %.1f m, PatrolLeft %.1f m, player hits %d\n", eng::time(),
                eng::distance(at("CoverLeft"), cover_start), eng::distance(at("PatrolLeft"), patrol_start),
                player->hits);

    w.send_to_tagged(eng::Name("enemy_soldier"), eng::Name("start_shooting"));  // the rifle's first hit
    std::printf("[battle] t=%.2f \"start_shooting\" sent to every enemy_soldier\n", eng::time());
    auto* mover = soldier("CoverLeft").get_component<cover_seeking_movement>();
    // The limit is 20 seconds at 60 frames a second, enough time to run to a position and for a
    // bullet to arrive.
    ASSERT_TRUE(r.step_until([&] { return player->hits > 0; }, 60 * 20));
    std::printf("[battle] t=%.2f first hit on the player; CoverLeft holds firing position %d\n", eng::time(),
                mover->recieve_pos_firing);
    for (const char* n : {"CoverLeft", "CoverRight", "PatrolLeft", "PatrolRight"})
        std::printf("[battle]   %-11s at (%5.1f, %4.1f) in state %s\n", n, at(n).x, at(n).z,
                    soldier(n).get_component<eng::Animator>()->current_state(0).name.str().c_str());
    // No real damage is -1, so the first multiple of five is printed whatever it is.
    float last = -1.0f;
    const bool hurt = r.step_until(
        [&] {
            // The condition runs after every frame, and damage may stay the same for many of them.
            // Comparing with last prints each multiple of five once.
            if (player->damage != last && static_cast<int>(player->damage) % 5 == 0) {
                std::printf("[battle] t=%.2f player damage %.0f\n", eng::time(), player->damage);
                last = player->damage;
            }
            return player->hits >= 20;
        },
        60 * 40);
    EXPECT_TRUE(hurt) << "damage received: " << player->damage;
    EXPECT_FLOAT_EQ(player->damage, static_cast<float>(player->hits));  // 1 point a bullet

    EXPECT_TRUE(mover->firing_mode_activated);
    // -1 would mean that no firing position was ever handed over.
    EXPECT_GE(mover->recieve_pos_firing, 0);
    EXPECT_GT(enemy_alarm_manager::alarmed(), 0);  // ground soldiers opened fire
    EXPECT_GT(voice.count("play_fire_sound"), 0);
    std::printf("[battle] t=%.2f done: damage %.0f, ground soldiers firing %d, their bullets %d, log lines %zu\n",
                eng::time(), player->damage, enemy_alarm_manager::alarmed(), enemy_alarm_manager::bullets(),
                r.log().entries().size());
    // Every log entry fails the test, whatever its level, and its text is shown in the report.
    // This is stricter than the count of warnings and errors that follows.
    for (const auto& e : r.log().entries()) ADD_FAILURE() << e.text;
    EXPECT_EQ(warnings(), 0);
}

}  // namespace
