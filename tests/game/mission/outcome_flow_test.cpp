// A mission's end on scene "1", driven as the game drives it: the start button
// tapped on the screen, an end report on the HUD object, the end message two
// seconds later, the panel that follows and the run mode after it.
#include "game/state/game_data.h"
#include "game/state/read_date.h"
#include "hud_fixture.h"

namespace {

using hudtest::HudScene;

TEST_F(HudScene, TappedStartThenDeathShowsTheFailurePanelWithTimeStopped) {
    r.store().set_int("total_coins", 40);
    r.store().set_int("levels_unlocked", 1);
    load();
    ASSERT_EQ(gui->Mode, -1);
    ASSERT_EQ(eng::time_scale(), 0.0f);
    start_mission();  // a finger on the start button's screen position
    ASSERT_EQ(gui->Mode, 0);
    ASSERT_EQ(eng::time_scale(), 1.0f);
    ASSERT_FALSE(shown("StartPanel"));
    r.step(60);
    GameManager::soldier_killed = 3;

    w.send_message(gui->game_object(), "player_dead");  // what the player's health sends
    EXPECT_EQ(voice->count("play_generic_mission_fail"), 1);
    r.step(60);
    EXPECT_FALSE(shown("EndPanels/FailPanel"));  // the end message comes 2 s after the report
    wait_for_end();
    EXPECT_FALSE(outcome->game_status);
    EXPECT_TRUE(shown("EndPanels/FailPanel"));
    EXPECT_FALSE(shown("EndPanels/SuccessPanel"));
    EXPECT_FALSE(shown("Controls"));
    EXPECT_TRUE(shown("AdvObj"));
    EXPECT_EQ(text_of("EndPanels/KillsText"), "3");
    EXPECT_EQ(eng::time_scale(), 0.0f);
    const double stopped_at = eng::time();
    r.step(30);
    EXPECT_EQ(eng::time(), stopped_at);
    EXPECT_EQ(gui->Mode, 0);
    r.step(40);  // 1 s after the end, counted in real time while the game's time stands still
    EXPECT_EQ(gui->Mode, 2);
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(r.store().get_int("levels_unlocked"), 1);
    EXPECT_EQ(voice->count("play_mission_accomplished"), 0);
    EXPECT_TRUE(game_data::is_game_end);
}

TEST_F(HudScene, MissionSuccessPaysTheRewardIntoTheCoinBalance) {
    r.store().set_int("total_coins", 40);
    r.store().set_int("levels_unlocked", 2);  // mission 1 was won before: no doubling
    load();
    start_mission();
    GameManager::soldier_killed = 4;
    GameManager::humvee_destroyed = 2;
    GameManager::heli_destroyed = 1;

    w.send_message(gui->game_object(), "Mission_Success");  // what the wave manager sends
    wait_for_end();
    EXPECT_TRUE(outcome->game_status);
    const int reward = outcome->total_coins;
    // 2 vehicles x 5 + 4 soldiers x (3, 4 or 5) + 1 helicopter x 10
    EXPECT_TRUE(reward == 32 || reward == 36 || reward == 40) << reward;
    EXPECT_EQ(coins(), 40 + reward);
    EXPECT_TRUE(shown("EndPanels/SuccessPanel"));
    EXPECT_TRUE(shown("EndPanels/SuccessPanel/Header"));
    EXPECT_EQ(text_of("EndPanels/SuccessPanel/Coins"), std::to_string(reward));
    EXPECT_EQ(voice->count("play_mission_accomplished"), 1);
    EXPECT_EQ(eng::time_scale(), 1.0f);
    r.step(62);
    EXPECT_EQ(gui->Mode, 2);
    EXPECT_EQ(r.store().get_int("levels_unlocked"), 2);
}

TEST_F(HudScene, AnEnvironmentWithoutAWaveManagerIsNoSurvivalMission) {
    load();
    start_mission();
    ASSERT_NE(w.find_with_tag(eng::Name("env")), nullptr);
    outcome->game_is_ended(false);
    EXPECT_FALSE(outcome->game_status);
    EXPECT_TRUE(shown("EndPanels/FailPanel"));
}

TEST_F(HudScene, ASecondEndMessageOnlyMarksTheGameEndedAgain) {
    r.store().set_int("total_coins", 0);
    load();
    start_mission();
    GameManager::soldier_killed = 2;
    outcome->game_is_ended(true);
    const int paid = coins();
    ASSERT_GT(paid, 0);
    game_data::is_game_end = false;
    r.store().set_int("Playing_first_time", 3);
    outcome->game_is_ended(false);
    EXPECT_TRUE(game_data::is_game_end);
    EXPECT_EQ(r.store().get_int("Playing_first_time"), 0);
    EXPECT_TRUE(outcome->game_status);
    EXPECT_TRUE(shown("EndPanels/SuccessPanel"));
    EXPECT_FALSE(shown("EndPanels/FailPanel"));
    EXPECT_EQ(coins(), paid);
}

TEST_F(HudScene, TheEndRequestsTheBannerAndOneInterstitial) {
    load();
    start_mission();
    read_date::dev_release = true;
    ads->clear();
    outcome->game_is_ended(true);
    EXPECT_EQ(ads->joined(), "show_banner(fb) start_ad");
    EXPECT_EQ(mission_outcome::ads_counter, 1);

    r.store().set_int("ads_removed", 1);
    load();
    start_mission();
    ads->clear();
    outcome->game_is_ended(true);
    EXPECT_EQ(ads->joined(), "");
    EXPECT_EQ(mission_outcome::ads_counter, 1);
}

TEST_F(HudScene, WithoutAnAdsObjectTheEndStillShowsItsPanel) {
    load(1, false);
    start_mission();
    outcome->game_is_ended(true);
    EXPECT_TRUE(shown("EndPanels/SuccessPanel"));
    EXPECT_EQ(mission_outcome::ads_counter, 0);
}

}  // namespace

// A win plays the success panel's entrance; its end reveals the emblem and brings the
// rate prompt (an even mission, never rated) or the share prompt that pays 100 coins.
TEST_F(HudScene, TheSuccessEntranceEndsInTheRateOrTheSharePrompt) {
    struct Case {
        int mission;
        int iterator;  // mission_outcome::rate_us_iterator before the end
        const char* prompt;
    };
    for (const Case c : {Case{2, 1, "EndPanels/RateUsPanel"}, Case{1, 2, "EndPanels/ShareUsPanel"}}) {
        SCOPED_TRACE(c.mission);
        r.store().set_int("levels_unlocked", 10);
        r.store().set_int("rate_us_pressed", 0);
        r.store().set_int("share_us_propmt", 0);
        r.store().set_int("total_coins", 0);
        mission_outcome::rate_us_iterator = c.iterator;
        load(c.mission);
        start_mission();
        w.send_message(gui->game_object(), "Mission_Success");
        wait_for_end();
        ASSERT_TRUE(shown("EndPanels/SuccessPanel"));
        EXPECT_FALSE(shown("EndPanels/SuccessPanel/Emblem"));
        EXPECT_FALSE(shown(c.prompt));
        r.step_seconds(0.6);
        EXPECT_FALSE(shown(c.prompt));  // the entrance is still playing
        r.step_seconds(0.8);
        EXPECT_TRUE(shown("EndPanels/SuccessPanel/Emblem"));
        EXPECT_TRUE(shown(c.prompt));
        r.step_seconds(3.0);
        EXPECT_TRUE(shown(c.prompt));  // asked once, not again
        if (c.mission == 2) {
            tap("EndPanels/RateUsPanel/Close");
            EXPECT_FALSE(shown("EndPanels/RateUsPanel"));
        } else {
            const int before = coins();
            tap("EndPanels/ShareUsPanel/Share");
            EXPECT_EQ(coins(), before + 100);
            EXPECT_TRUE(shown("EndPanels/ShareAddedCoins"));
            EXPECT_EQ(r.store().get_int("share_us_propmt"), 1);
        }
    }
}
