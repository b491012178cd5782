// The mission's alarm counter: the radio's "men left" line timed by the enemy
// fire, the counts starting from zero in each mission, and a mission without an
// alarm manager, where ground soldiers still fight.
#include <gtest/gtest.h>

#include "game/enemies/enemy_alarm_manager.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/mission/game_manager.h"
#include "enemy_fixture.h"
#include "support/sent.h"

namespace {

struct Alarm : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::Sent voice = test::sent_to_tagged(messages, w, "interactive_sound");
    eng::GameObject& manager_object = w.create_object("AlarmManager");
    enemy_alarm_manager& manager = manager_object.add_component<enemy_alarm_manager>();

    // Fires `shots` bullets, each followed by the check; which bullet numbers made the radio speak.
    std::vector<int> shots_that_spoke(int shots) {
        std::vector<int> spoke;
        for (int i = 0; i < shots; ++i) {
            const int before = voice.count("play_mans_left");
            enemy_alarm_manager::bullet_fired();
            w.send_message(manager_object, "check_for_sound");
            if (voice.count("play_mans_left") > before) spoke.push_back(enemy_alarm_manager::bullets());
        }
        return spoke;
    }
};

TEST_F(Alarm, TheRadioSpeaksAboutEveryTenthShotOfEachFiringSoldier) {
    r.step();
    EXPECT_TRUE(shots_that_spoke(30).empty());  // nobody of the ground family has fired yet

    enemy_alarm_manager::reset_counters();
    enemy_alarm_manager::soldier_opened_fire();
    enemy_alarm_manager::soldier_opened_fire();
    EXPECT_EQ(shots_that_spoke(60), (std::vector<int>{20, 40, 60}));
    enemy_alarm_manager::soldier_down();
    EXPECT_EQ(shots_that_spoke(20), (std::vector<int>{70, 80}));
    enemy_alarm_manager::soldier_down();
    enemy_alarm_manager::soldier_down();  // never below zero
    EXPECT_EQ(enemy_alarm_manager::alarmed(), 0);
    EXPECT_TRUE(shots_that_spoke(20).empty());
}

TEST_F(Alarm, CountsStartFromZeroInEachMission) {
    enemy_alarm_manager::soldier_opened_fire();
    enemy_alarm_manager::bullet_fired();
    r.step();  // the manager's first frame zeroes them
    EXPECT_EQ(enemy_alarm_manager::alarmed(), 0);
    enemy_alarm_manager::soldier_opened_fire();
    enemy_alarm_manager::bullet_fired();
    mission_alarm::note_music_alarmed();

    GameManager::level_no = 2;
    ASSERT_TRUE(r.load("1"));  // a new mission, with or without an alarm manager
    EXPECT_EQ(enemy_alarm_manager::alarmed(), 0);
    EXPECT_EQ(enemy_alarm_manager::bullets(), 0);
    EXPECT_FALSE(mission_alarm::music_alarmed());
}

TEST(AlarmStatics, EveryRunnerStartsFromZero) {
    {
        eng::Runner r;
        enemy_alarm_manager::soldier_opened_fire();
        enemy_alarm_manager::bullet_fired();
        mission_alarm::note_music_alarmed();
    }
    eng::Runner r;
    EXPECT_EQ(enemy_alarm_manager::enemy_alarmed, 0);
    EXPECT_EQ(enemy_alarm_manager::bullets_count_enemy, 0);
    EXPECT_FALSE(mission_alarm::music_alarmed());
}

TEST(AlarmManagerMissing, GroundSoldiersFightSilently) {
    eng::Runner r;
    eng::GameObject* range = test::spawn_range(r.world());
    ASSERT_NE(range, nullptr);
    eng::destroy(*range->transform().find("AlarmManager"));
    r.step();
    eng::GameObject& soldier = *range->transform().find("Soldiers/PatrolLeft");
    auto* attack = soldier.get_component<ground_soldier_attack>();
    attack->stand_attack = true;
    attack->set_enabled(true);
    ASSERT_TRUE(r.step_until([&] { return attack->bullet_count > 0; }, 600));
    EXPECT_EQ(enemy_alarm_manager::alarmed(), 1);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

}  // namespace
