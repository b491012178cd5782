// The objective missions played through the HUD: the player rides a route of
// firing points with the ADVANCE button, which is offered only once the ground
// is secured; mission 13 is won at the extraction marker and lost when its time
// runs out; in mission 14 the bomb planted at the depot brings it down, and a
// player who stays at the site is caught by the blast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/mission/objectives/advance_control.h"
#include "game/mission/objectives/finish_deadline.h"
#include "game/mission/objectives/time_controller.h"
#include "game/mission/objectives/timer_text.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/player/player_damage_controller.h"
#include "game/player/scripted/assault_advance.h"
#include "game/weapons/bomb_plant.h"
#include "mission_fixture.h"

namespace {

TEST(AdvanceRule, OnlyFromAStandingPointWithAnotherAheadOnSecuredGround) {
    struct Case {
        bool ahead, moving;
        int standing;
        bool to_come, offered;
    };
    for (const Case& c : {Case{true, false, 0, false, true}, Case{false, false, 0, false, false},
                          Case{true, true, 0, false, false}, Case{true, false, 1, false, false},
                          Case{true, false, 0, true, false}})
        EXPECT_EQ(advance_control::may_advance(c.ahead, c.moving, c.standing, c.to_come), c.offered)
            << c.ahead << c.moving << c.standing << c.to_come;
}

struct RouteMission : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    mission_outcome* outcome = nullptr;
    eng::GameObject* player = nullptr;
    AssaultAdvance* advance = nullptr;
    eng::GameObject* button = nullptr;
    eng::Text* timer = nullptr;

    void start_mission(int mission) {
        eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
        GameManager::level_no = mission;
        ASSERT_TRUE(r.load("1"));
        outcome = test::scene_manager(w)->game_object().get_component<mission_outcome>();
        player = w.find_with_tag(eng::Name("Player"));
        advance = player->get_component<AssaultAdvance>();
        ASSERT_NE(advance, nullptr);
        eng::GameObject& hud = test::scene_gui(w)->game_object();
        button = hud.transform().find("Objectives/AdvanceButton");
        const eng::GameObject* display = hud.transform().find("Objectives/TimerDisplay");
        ASSERT_TRUE(button && display);
        timer = display->get_component<eng::Text>();
        r.step(1);
        EXPECT_FALSE(timer->enabled());  // not behind the start panel
        test::scene_starter(w)->start_the_game();
        arrive();
    }
    // Steps until the player stands at a route point.
    void arrive() {
        for (int i = 0; i < 60 * 30 && advance->start_moving; ++i) r.step();
        ASSERT_FALSE(advance->start_moving);
        r.step(1);
    }
    // Kills every kit soldier as they come, until the waves have nobody left to send.
    void secure_the_ground() {
        for (int i = 0; i < 60 * 60 && !button->active_self(); ++i) {
            std::vector<eng::ObjectRef> soldiers;
            w.find_all_with_tag(eng::Name("AI"), soldiers);
            for (const eng::ObjectRef& s : soldiers)
                if (eng::GameObject* o = s.get()) o->send_message(eng::Name("damage_is"), 100000.0f);
            r.step();
        }
    }
    void press_advance() {
        ASSERT_TRUE(button->active_in_hierarchy());
        button->get_component<eng::Button>()->click();
        r.step(1);
        EXPECT_TRUE(advance->start_moving);
        EXPECT_FALSE(button->active_self());  // not while moving
        arrive();
    }
    void quiet_the_waves() {
        for (const char* wave : {"Waves/Wave1", "Waves/Wave2"})
            if (eng::GameObject* o = w.find_with_tag(eng::Name("env"))->transform().find(wave)) eng::destroy(*o);
        r.step(1);
    }
    bool ended_won() const { return outcome->is_game_ended && outcome->game_status; }
    bool ended_lost() const { return outcome->is_game_ended && !outcome->game_status; }
    void wait_for_end(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !outcome->is_game_ended; ++i) r.step();
    }
};

TEST_F(RouteMission, TheExtractionIsReachedPointByPointOnceTheGroundIsSecured) {
    start_mission(13);
    EXPECT_EQ(advance->current_point, 1);
    EXPECT_FALSE(button->active_self());  // soldiers on the way
    EXPECT_TRUE(timer->enabled());        // a timed finish: the countdown shows
    EXPECT_EQ(timer->text, "2:29");
    secure_the_ground();
    press_advance();
    EXPECT_EQ(advance->current_point, 2);
    press_advance();
    wait_for_end(4.0);
    EXPECT_TRUE(ended_won());
    r.step_seconds(1.5);
    EXPECT_FALSE(timer->enabled());  // not over the end panel
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

TEST_F(RouteMission, TheExtractionNotReachedInTimeLosesTheMission) {
    start_mission(13);
    quiet_the_waves();
    const time_controller* countdown = w.find_object_of_type<time_controller>();
    EXPECT_GT(countdown->total_time, 140.0f);
    r.step_seconds(countdown->total_time - 1.0);
    EXPECT_FALSE(outcome->is_game_ended);
    wait_for_end(4.0);
    EXPECT_TRUE(ended_lost());
    EXPECT_EQ(r.log().count_containing("time is up"), 1);
    EXPECT_EQ(timer->text, "0:00");
}

TEST_F(RouteMission, ElsewhereTheCountdownIsNotShown) {
    start_mission(1);
    EXPECT_EQ(w.find_object_of_type<finish_deadline>(), nullptr);
    EXPECT_FALSE(timer->enabled());
    EXPECT_FALSE(button->active_self());  // no route: nothing to advance along
    r.step_seconds(100.0);  // past the countdown's own 90 seconds
    EXPECT_EQ(r.log().count_containing("time is up"), 0);
}

TEST_F(RouteMission, TheBombBringsTheDepotDownAndWinsForAPlayerWhoLeftTheSite) {
    start_mission(14);
    const eng::ObjectRef depot = w.find_with_tag(eng::Name("env"))->transform().find("Depot")->ref();
    EXPECT_FALSE(timer->enabled());  // nothing timed before the bomb
    secure_the_ground();
    press_advance();  // to the site: the bomb is planted on the way in
    const bomb_plant* bomb = player->get_component<bomb_plant>();
    ASSERT_TRUE(bomb->timer_start);
    EXPECT_TRUE(timer->enabled());
    EXPECT_EQ(timer->text, timer_text::format(bomb->timeLeft));
    press_advance();  // away from the blast
    EXPECT_GT(glm::distance(player->transform().position(), depot->transform().position()), 50.0f);
    wait_for_end(40.0);
    EXPECT_TRUE(ended_won());
    EXPECT_FALSE(depot.get());
    EXPECT_NE(w.find("DepotRuin"), nullptr);
    EXPECT_EQ(player->get_component<player_damage_controller>()->overall_damage, 0.0f);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

TEST_F(RouteMission, TheBlastHurtsAPlayerWhoStaysAtTheSite) {
    start_mission(14);
    secure_the_ground();
    press_advance();
    ASSERT_TRUE(player->get_component<bomb_plant>()->timer_start);
    const player_damage_controller* health = player->get_component<player_damage_controller>();
    const float before = health->overall_damage;
    wait_for_end(40.0);
    EXPECT_EQ(health->overall_damage - before, 100.0f);
    EXPECT_EQ(outcome->game_status, health->total_health > health->overall_damage);
}

}  // namespace
