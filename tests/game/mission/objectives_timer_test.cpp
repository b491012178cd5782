// The mission countdown: it stands still behind the start panel, reports each
// whole second to the HUD, can be extended, and running out ends nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/objectives/time_controller.h"
#include "game/mission/objectives/timer_text.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/player/player_damage_controller.h"
#include "support/sent.h"

namespace {

// Runs the countdown in the mission scene and records what the HUD object is sent, so the tests
// can check when each report came as well as how much time is left. SetUp leaves the scene waiting
// behind the start panel, and press_start lets time run and notes the moment that report times are
// measured from. The later tests put a countdown in an otherwise bare world and check the text
// made from it.
struct Countdown : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    time_controller* timer = nullptr;
    // Members are built in the order they are declared, so the runner and its world must stay
    // above the log that listens to them.
    eng::MessageLog messages{w};
    test::Sent hud;  // what the HUD object is sent
    double started_at = 0.0;

    void SetUp() override {
        GameManager::level_no = 1;
        ASSERT_TRUE(r.load("1"));
        timer = w.find_object_of_type<time_controller>();
        ASSERT_NE(timer, nullptr);
        hud = test::sent_to(messages, *w.find_with_tag(eng::Name("ingamegui")));
        // The log has been listening since the fixture was built, so a report sent during these
        // frames would break the empty check in the first test.
        r.step(120);  // behind the start panel: time stands still
    }
    void press_start() {
        w.find_object_of_type<game_starter>()->start_the_game();
        started_at = eng::time();
    }
    // The game times at which the HUD was told to show the time.
    std::vector<double> reports() const {
        std::vector<double> out;
        for (const eng::RecordedMessage* m : hud.messages("update_time_gui")) out.push_back(m->time);
        return out;
    }
    // Adding 0.5 rounds to the nearest frame; without it a quotient such as 599.9999 would be cut
    // to 599 and lose a step.
    void run_seconds(double s) { r.step(static_cast<int>(s / r.fixed_dt() + 0.5)); }
};

TEST_F(Countdown, StandsStillBeforeTheStartThenReportsEachWholeSecond) {
    EXPECT_FLOAT_EQ(timer->total_time, 90.0f);
    EXPECT_TRUE(reports().empty());
    press_start();
    run_seconds(10.0);
    ASSERT_EQ(reports().size(), 10u);
    for (std::size_t i = 0; i < reports().size(); ++i)
        EXPECT_NEAR(reports()[i] - started_at, static_cast<double>(i + 1), r.fixed_dt() + 1e-6);
    EXPECT_NEAR(timer->total_time, 80.0f, 0.05f);
}

TEST_F(Countdown, AddedTimeIsReportedAtOnceAndCountsOnFromTheNewTotal) {
    press_start();
    run_seconds(10.5);
    const std::size_t before = reports().size();
    timer->add_time(30.0f);
    EXPECT_EQ(reports().size(), before + 1);
    // 90 - 10.5 leaves 79.5, and the added 30 makes 109.5.
    EXPECT_NEAR(timer->total_time, 109.5f, 0.05f);
    // The half second run before add_time is dropped: had it counted, a report would be due after
    // 0.5 s. The next one comes a full second after the addition, between 0.9 and 1.1 s.
    run_seconds(0.9);
    EXPECT_EQ(reports().size(), before + 1);
    run_seconds(0.2);
    EXPECT_EQ(reports().size(), before + 2);
}

TEST_F(Countdown, RunningOutEndsNothing) {
    // The mission's soldiers would bring down a player who stands idle this long.
    w.find_object_of_type<player_damage_controller>()->total_health = 1e9f;
    press_start();
    // Five seconds more than the clock holds; the total goes on below zero, to about -5.
    run_seconds(95.0);
    EXPECT_LT(timer->total_time, 0.0f);
    GameManager* manager = w.find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->is_game_ended());
    // The outcome is set some time after the manager ends a mission, so it is given a few more
    // seconds before it is read.
    run_seconds(3.0);
    EXPECT_FALSE(w.find_object_of_type<mission_outcome>()->is_game_ended);
}

TEST_F(Countdown, PausingHoldsTheCountdown) {
    press_start();
    run_seconds(5.0);
    const float left = timer->total_time;
    eng::set_time_scale(0.0f);
    // Frames still run at time scale 0, but no game time passes, so both the total and the number
    // of reports must stay put.
    r.step(600);
    EXPECT_FLOAT_EQ(timer->total_time, left);
    EXPECT_EQ(reports().size(), 5u);
}

TEST(CountdownAlone, WithoutAHudTheCountdownStillRuns) {
    eng::Runner r;
    time_controller& timer = r.world().create_object("Timer").add_component<time_controller>();
    timer.total_time = 3.0f;
    // There is no start panel here to hold time back, so four seconds take the total from 3 to -1.
    r.step_seconds(4.0);
    EXPECT_NEAR(timer.total_time, -1.0f, 0.05f);
}

TEST(TimerText, ShowsMinutesAndSecondsRoundedUpAndStopsAtZero) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Rounding up means 0:00 appears only when no time is left: 0.4 s still reads 0:01, and 59.01
    // s becomes 60 and reads 1:00.
    for (const Case& c : {Case{90.0f, "1:30"}, Case{89.2f, "1:30"}, Case{600.0f, "10:00"}, Case{59.01f, "1:00"},
                          Case{0.4f, "0:01"}, Case{0.0f, "0:00"}, Case{-3.0f, "0:00"}})
        EXPECT_EQ(timer_text::format(c.seconds), c.shown) << c.seconds;
}

TEST(TimerText, FollowsTheScenesCountdown) {
    eng::Runner r;
    eng::World& w = r.world();
    time_controller& timer = w.create_object("Timer").add_component<time_controller>();
    timer.total_time = 2.0f;
    eng::GameObject* display = w.instantiate(w.load_prefab("mission/timer_display"));
    ASSERT_NE(display, nullptr);
    eng::Text* text = display->get_component<eng::Text>();
    r.step(1);
    EXPECT_EQ(text->text, "0:02");
    // After the first frame a little under 2 s is left, which rounds up to 0:02. Another 1.5 s
    // leaves just under 0.5, shown as 0:01, and the last second takes it below zero, shown as
    // 0:00.
    r.step_seconds(1.5);
    EXPECT_EQ(text->text, "0:01");
    r.step_seconds(1.0);
    EXPECT_EQ(text->text, "0:00");
}

}  // namespace
