// GameManager: the enemy check that arms a won ending, the end reports of
// which the first decides the one mission end handed to mission_outcome two
// seconds later, and the statics that every run starts from.
#include <gtest/gtest.h>

#include "game/common/array_start_pos.h"

#include <cmath>
#include <optional>

#include "game/common/sound_and_menu_settings.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/state/game_data.h"
#include "mission_fixture.h"

using test::Sent;

namespace {

// Each test begins half a second into a started mission 1. A test then sends a report and waits
// for what reaches the outcome component, which is the place where the end is observed.
struct Ending : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    GameManager* manager = nullptr;
    mission_outcome* outcome = nullptr;
    Sent voice;
    // The mission end as the outcome received it.
    struct End {
        bool won = false;
        double time = 0.0;
    };

    // Also called from within a test to begin again on the same runner. The load replaces the
    // scene, so the manager, the outcome and the voice counter are all fetched anew.
    void SetUp() override {
        GameManager::level_no = 1;
        ASSERT_TRUE(r.load("1"));
        manager = test::scene_manager(w);
        outcome = manager->game_object().get_component<mission_outcome>();
        ASSERT_NE(outcome, nullptr);
        voice = test::sent_to_tagged(messages, w, "interactive_sound");
        r.step(1);
        test::scene_starter(w)->start_the_game();
        r.step(30);
    }
    void report(const char* message) { w.send_message(manager->game_object(), message); }
    // Steps until the outcome has the mission end (or 5 s passed).
    std::optional<End> wait_for_end() {
        // An empty result means that no end came within 300 frames, which keeps "not ended" apart
        // from "lost".
        if (!r.step_until([&] { return outcome->is_game_ended; }, 300)) return std::nullopt;
        return End{outcome->game_status, eng::time()};
    }
    // No second end reaches the outcome: it would set the ended flag again.
    void expect_no_second_end(int frames) {
        // The flag is cleared by hand after the first end; if it is still false when the frames
        // have run, nothing has set it again.
        game_data::is_game_end = false;
        r.step(frames);
        EXPECT_FALSE(game_data::is_game_end);
    }
};

TEST_F(Ending, TheEndReachesTheOutcomeTwoSecondsAfterTheFirstReport) {
    const double reported = eng::time();
    report("player_won");
    EXPECT_TRUE(manager->is_game_ended());
    const std::optional<End> end = wait_for_end();
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->won);
    // The small tolerance absorbs rounding in the clock. With the upper bound of one frame more,
    // the end must come on the first frame at or after two seconds.
    EXPECT_GE(end->time - reported, 2.0 - 1e-6);
    EXPECT_LT(end->time - reported, 2.0 + r.fixed_dt());
    expect_no_second_end(300);
}

TEST_F(Ending, LaterReportsAndTheOutcome) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;  // one second later
        bool won;
        int fail_voice;
    };
    const Case cases[] = {
        {"won", "player_won", nullptr, true, 0},
        {"dead", "player_dead", nullptr, false, 1},
        {"lost", "game_lost_called", nullptr, false, 1},
        {"death after winning keeps the win", "player_won", "player_dead", true, 0},
        {"scripted failure after winning keeps the win", "player_won", "game_lost_called", true, 0},
        {"a win reported after dying keeps the loss", "player_dead", "player_won", false, 1},
        {"scripted failure after dying stays lost", "player_dead", "game_lost_called", false, 1},
        {"won twice", "player_won", "player_won", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a mission that has not ended yet. For the first case this repeats the
        // SetUp that the framework has already run.
        SetUp();
        report(c.first);
        // Checked before any step, so the voice has to be sent within the report itself.
        EXPECT_EQ(voice.count("play_generic_mission_fail"), c.fail_voice);  // at once, not 2 s later
        if (c.second) {
            // Sixty frames are one second, half of the delay, so the second report arrives while
            // the first is still pending.
            r.step(60);
            report(c.second);
        }
        const std::optional<End> end = wait_for_end();
        ASSERT_TRUE(end);
        EXPECT_EQ(end->won, c.won);
        // The second report's own two seconds would run out about one second after the end; 180
        // frames are three seconds and would show it.
        expect_no_second_end(180);
        EXPECT_EQ(voice.count("play_generic_mission_fail"), c.fail_voice);
    }
}

TEST_F(Ending, WritesToTheStatusAfterTheFirstReportDoNotTurnTheOutcome) {
    report("player_dead");
    r.step(30);
    // The enemy check concluding in the end delay writes "won" into the status ...
    std::vector<eng::ObjectRef> living;
    w.find_all_with_tag(eng::Name("enemy_soldier"), living);
    for (eng::ObjectRef s : living) s->set_tag(eng::Name("dead_soldier"));
    // Any six frames in a row contain one counting frame. With the 30 before them they make 36 of
    // the delay's 120, so the end is still pending.
    r.step(6);
    ASSERT_TRUE(manager->enemy_killed);
    // ... and so does the finish point before its direct call.
    manager->is_game_status = true;
    manager->call_game_end();
    const std::optional<End> end = wait_for_end();
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->won);
    // The status was set to true twice during the delay; that it reads false now shows that the
    // first report's result was put back.
    EXPECT_FALSE(manager->is_game_status);
}

TEST_F(Ending, DirectCallsWorkLikeTheMessages) {
    EXPECT_FALSE(manager->is_game_ended());
    // The direct call carries no result of its own, so the status must be written before it.
    manager->is_game_status = true;
    manager->call_game_end();  // the finish point's way
    const std::optional<End> end = wait_for_end();
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->won);
}

TEST_F(Ending, EndMessageWaitsWhileTheGameIsPaused) {
    report("player_dead");
    eng::set_time_scale(0.0f);
    // Six hundred frames would be ten seconds of play, five times the delay, but at time scale 0
    // none of it counts.
    r.step(600);
    EXPECT_FALSE(outcome->is_game_ended);
    eng::set_time_scale(1.0f);
    EXPECT_TRUE(wait_for_end());
}

// Each test loads its own mission, as the counters or the environment may need setting first. The
// mission is not started here: the enemy check runs from the first frame even behind the start
// panel.
struct EnemyCheck : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    GameManager* manager = nullptr;

    // Mission 2 has soldiers of the game's own kind standing from the start.
    void load(int mission, bool static_env = false) {
        GameManager::level_no = mission;
        ASSERT_TRUE(r.load("1"));
        // Set between the load and the first step, so the manager sees the flag from its first
        // frame on.
        if (static_env) w.find_with_tag(eng::Name("env"))->get_component<array_start_pos>()->is_static = true;
        manager = test::scene_manager(w);
    }
    int soldiers() { return w.count_with_tag(eng::Name("enemy_soldier")); }
};

TEST_F(EnemyCheck, CountsLivingSoldiersOnEverySixthFrame) {
    load(2);
    ASSERT_GT(soldiers(), 0);
    // Frames 6 and 12 are counting frames. The soldiers fall after 12, so the five frames to 17
    // change nothing and frame 18 notices.
    r.step(12);
    EXPECT_FALSE(manager->is_game_end);
    EXPECT_FALSE(manager->enemy_killed);
    // Collected first and retagged afterwards, so the search by tag is finished before the tags
    // change.
    std::vector<eng::ObjectRef> living;
    w.find_all_with_tag(eng::Name("enemy_soldier"), living);
    for (eng::ObjectRef s : living) s->set_tag(eng::Name("dead_soldier"));
    r.step(5);
    EXPECT_FALSE(manager->is_game_end);  // not a counting frame
    r.step(1);
    EXPECT_TRUE(manager->is_game_end);
    EXPECT_TRUE(manager->is_game_status);
    EXPECT_TRUE(manager->enemy_killed);
    EXPECT_FALSE(manager->is_game_ended());  // the check arms the ending, it does not end the mission
}

// A kit soldier keeps the ending unarmed as one of the game's own does, whichever family is left.
TEST_F(EnemyCheck, ASoldierOfEitherFamilyStillStandingKeepsTheEndingUnarmed) {
    for (const char* last_family : {"AI", "enemy_soldier"}) {
        SCOPED_TRACE(last_family);
        load(2);
        // Both families are cleared, so the object made below is the last one standing and its tag
        // alone decides the check.
        for (const char* family : {"enemy_soldier", "AI"}) {
            std::vector<eng::ObjectRef> living;
            w.find_all_with_tag(eng::Name(family), living);
            for (eng::ObjectRef s : living) s->set_tag(eng::Name("dead_soldier"));
        }
        eng::GameObject& last = w.create_object("last soldier");
        last.set_tag(eng::Name(last_family));
        r.step(12);
        EXPECT_FALSE(manager->is_game_end);
        EXPECT_FALSE(manager->enemy_killed);
        last.set_tag(eng::Name("dead_soldier"));
        r.step(6);
        EXPECT_TRUE(manager->is_game_end);
        EXPECT_TRUE(manager->enemy_killed);
    }
}

TEST_F(EnemyCheck, StaticEnvironmentConcludesOnTheSixthFrameWithSoldiersAlive) {
    load(2, true);
    ASSERT_GT(soldiers(), 0);
    r.step(5);
    EXPECT_FALSE(manager->is_game_end);
    r.step(1);
    EXPECT_TRUE(manager->env);
    EXPECT_TRUE(manager->is_game_end);
    EXPECT_TRUE(manager->enemy_killed);
    EXPECT_GT(soldiers(), 0);
}

TEST_F(EnemyCheck, OnceConcludedItStopsCounting) {
    load(2);
    std::vector<eng::ObjectRef> living;
    w.find_all_with_tag(eng::Name("enemy_soldier"), living);
    for (eng::ObjectRef s : living) s->set_tag(eng::Name("dead_soldier"));
    r.step(6);
    ASSERT_TRUE(manager->is_game_end);
    // The same soldiers stand again for two more counting frames; a check that still counted would
    // have the chance to take its conclusion back.
    for (eng::ObjectRef s : living) s->set_tag(eng::Name("enemy_soldier"));
    r.step(12);
    EXPECT_TRUE(manager->enemy_killed);
}

TEST_F(EnemyCheck, FirstFrameResetsTheMissionCounters) {
    // The fixture's runner already exists, so its reset of the statics cannot be what clears
    // these; that is left to the load and the first frame.
    GameManager::soldier_killed = 7;
    GameManager::heli_destroyed = 2;
    GameManager::humvee_destroyed = 3;
    GameManager::waves_completed = true;
    load(2);
    r.step(1);
    EXPECT_EQ(GameManager::soldier_killed, 0);
    EXPECT_EQ(GameManager::heli_destroyed, 0);
    EXPECT_EQ(GameManager::humvee_destroyed, 0);
    EXPECT_FALSE(GameManager::waves_completed);
}

TEST(MissionStatics, EveryRunnerStartsFromProgramStartValues) {
    {
        // The block ends this runner with the statics still changed, so the one built below meets
        // the leftovers of an earlier run.
        eng::Runner r;
        GameManager::is_home_loading = true;
        GameManager::weapon_upgrade_no = 4;
        GameManager::level_no = 9;
        GameManager::soldier_killed = 5;
        GameManager::heli_destroyed = 1;
        GameManager::humvee_destroyed = 2;
        GameManager::waves_completed = true;
        SoundAndMenuSettings::isSoundMute = true;
        SoundAndMenuSettings::isMusicMute = true;
        SoundAndMenuSettings::sound_volume = 0.2f;
        SoundAndMenuSettings::music_volume = 0.3f;
        SoundAndMenuSettings::make_weapon_selection = true;
        SoundAndMenuSettings::make_character_selection = true;
        SoundAndMenuSettings::make_level_selection = true;
    }
    // No scene is loaded, so building the runner has to be enough to restore the values; note that
    // the volumes start at 1, not 0.
    eng::Runner r;
    EXPECT_FALSE(GameManager::is_home_loading);
    EXPECT_EQ(GameManager::weapon_upgrade_no, 0);
    EXPECT_EQ(GameManager::level_no, 0);
    EXPECT_EQ(GameManager::soldier_killed, 0);
    EXPECT_EQ(GameManager::heli_destroyed, 0);
    EXPECT_EQ(GameManager::humvee_destroyed, 0);
    EXPECT_FALSE(GameManager::waves_completed);
    EXPECT_FALSE(SoundAndMenuSettings::isSoundMute);
    EXPECT_FALSE(SoundAndMenuSettings::isMusicMute);
    EXPECT_EQ(SoundAndMenuSettings::sound_volume, 1.0f);
    EXPECT_EQ(SoundAndMenuSettings::music_volume, 1.0f);
    EXPECT_FALSE(SoundAndMenuSettings::make_weapon_selection);
    EXPECT_FALSE(SoundAndMenuSettings::make_character_selection);
    EXPECT_FALSE(SoundAndMenuSettings::make_level_selection);
}

}  // namespace
