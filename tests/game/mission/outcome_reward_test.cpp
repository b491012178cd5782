// The reward of a mission's end: kill counters into coins, what the first win
// of the newest mission unlocks, doubling by video, coins for sharing, the
// rate-or-share choice and the end-panel buttons.
#include <limits>

#include "engine/platform/platform.h"
#include "engine/random.h"
#include "game/common/links.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/mission/outcome/mission_reward.h"
#include "game/menus/store_selection.h"
#include "game/state/game_data.h"
#include "game/state/read_date.h"
#include "hud_fixture.h"

namespace {

using hudtest::HudScene;
constexpr int max_int = std::numeric_limits<int>::max();

// Seeds the game's random source so that its next draw of the coins per soldier gives k.
void next_soldier_price_is(int k) {
    // Tries seeds from 1 upward, each in a throwaway generator, until the first draw is k. The
    // loop has no other exit, so k must be a price the range can really give, such as the 4 that
    // win uses by default.
    for (std::uint64_t seed = 1;; ++seed)
        if (eng::Random(seed).range(outcome::soldier_price_min, outcome::soldier_price_end) == k) {
            // This seeds the source the game itself draws from. The forecast holds only while the
            // soldier price is the next draw made from it, so call this right before the mission's
            // end and not before loading or stepping.
            eng::random_seed(seed);
            return;
        }
}

// Adds a won ending with chosen kills to the HUD scene, so that a test can work out the exact
// reward in advance.
struct Reward : HudScene {
    // Ends the mission as won with these counters and k coins per soldier.
    void win(int mission, int soldiers, int vehicles, int helicopters, int k = 4) {
        // The mission number is set on the outcome object itself, so a test can end any mission on
        // the scene it has already loaded.
        outcome->level_no = mission;
        GameManager::soldier_killed = soldiers;
        GameManager::humvee_destroyed = vehicles;
        GameManager::heli_destroyed = helicopters;
        // Seeding comes last, directly before the end that draws the price; a random draw in
        // between would make the reward unpredictable.
        next_soldier_price_is(k);
        outcome->game_is_ended(true);
    }
};

TEST(RewardArithmetic, CoinSumsStopAtTheIntLimits) {
    // 55 coins on a balance 10 below the limit would overshoot by 45, so the sum must stop at the
    // limit and not wrap to a negative number. The next check does the same at the lower end.
    EXPECT_EQ(outcome::add_coins(max_int - 10, 55), max_int);
    EXPECT_EQ(outcome::add_coins(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
    EXPECT_EQ(outcome::add_coins(40, 15), 55);
    // Ten soldiers at 4 coins give 40, the vehicle adds 5 and the helicopter 10, which makes 55.
    EXPECT_EQ(outcome::kill_reward(1, 10, 1, 4), 55);
    // Here the single products already exceed an int, not just their sum, so the limit has to hold
    // inside the multiplication too.
    EXPECT_EQ(outcome::kill_reward(max_int, max_int, max_int, 5), max_int);
}

TEST_F(Reward, FirstWinsOfTheNewestMissionDoubleAndUnlock) {
    struct Case {
        const char* name;
        // A win counts as the first one when unlocked_before equals the mission; a higher number
        // means the mission was won earlier.
        int mission, unlocked_before, soldiers, vehicles, helicopters;
        int reward, unlocked_after, air_strikes_gained, dev_rel;
    };
    // Mission 3 earns 10 x 4 + 5 + 10 = 55, doubled to 110 on the first win. Mission 4 earns 2 x 4
    // = 8, doubled to 16, and mission 9 earns one helicopter's 10, doubled to 20. Replays pay the
    // plain sum and leave the unlocked level, the air strikes and dev_rel as they were.
    const Case cases[] = {
        {"mission 3 first won", 3, 3, 10, 1, 1, 110, 4, 0, 0},
        {"mission 3 replayed", 3, 4, 10, 1, 1, 55, 4, 0, 0},
        {"mission 4 first won releases advertising", 4, 4, 2, 0, 0, 16, 5, 0, 1},
        {"mission 9 first won gives three air strikes", 9, 9, 0, 0, 1, 20, 10, 3, 0},
        {"mission 9 replayed", 9, 10, 0, 0, 1, 10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store, and dev_release is static, so each value that a win may
        // change is set again before the scene is loaded.
        r.store().set_int("total_coins", 1000);
        r.store().set_int("air_strike_count", 1);
        r.store().set_int("dev_rel", 0);
        r.store().set_int("levels_unlocked", c.unlocked_before);
        r.store().set_string("which_country", "Pakistan");
        read_date::dev_release = false;
        load();
        start_mission();
        win(c.mission, c.soldiers, c.vehicles, c.helicopters);
        EXPECT_EQ(outcome->total_coins, c.reward);
        EXPECT_EQ(coins(), 1000 + c.reward);
        EXPECT_EQ(text_of("EndPanels/SuccessPanel/Coins"), std::to_string(c.reward));
        EXPECT_EQ(r.store().get_int("levels_unlocked"), c.unlocked_after);
        // Starting from one air strike shows that the three are added: the first win of mission 9
        // must end at 4, not at 3.
        EXPECT_EQ(r.store().get_int("air_strike_count"), 1 + c.air_strikes_gained);
        EXPECT_EQ(r.store().get_int("dev_rel"), c.dev_rel);
        // The stored number and the static flag have to agree after the win, because the flag is
        // what the running game holds and the store is what outlasts it.
        EXPECT_EQ(read_date::dev_release, c.dev_rel == 1);
    }
}

TEST_F(Reward, ReleasedByMissionFourTheBannersShowEvenInTheExcludedCountry) {
    r.store().set_string("which_country", "Pakistan");
    r.store().set_int("levels_unlocked", 4);
    load();
    start_mission();
    // With no kills the reward is 0, so the release depends on the first win of mission 4 alone
    // and not on coins earned.
    win(4, 0, 0, 0);
    // Drops the ad calls made by the start and the end, so that the count below covers only the
    // pause button.
    ads->clear();
    gui->paused_btn_pressed();
    EXPECT_EQ(ads->count("show_banner(fb)"), 1);
}

TEST_F(Reward, ALostMissionPaysAndUnlocksNothing) {
    r.store().set_int("total_coins", 70);
    r.store().set_int("levels_unlocked", 1);
    load();
    start_mission();
    // Nine soldiers would be worth at least 27 coins in a won mission, so an unchanged balance
    // shows that the loss itself blocks the payment.
    GameManager::soldier_killed = 9;
    outcome->game_is_ended(false);
    EXPECT_EQ(coins(), 70);
    EXPECT_EQ(r.store().get_int("levels_unlocked"), 1);
    EXPECT_EQ(eng::time_scale(), 0.0f);
    EXPECT_TRUE(shown("EndPanels/FailPanel"));
}

TEST_F(Reward, TheVideoDoublesTheRewardOnceHoweverOftenItPaysOut) {
    r.store().set_int("total_coins", 100);
    r.store().set_int("levels_unlocked", 4);
    load();
    start_mission();
    win(3, 10, 1, 1);  // 55, not doubled: mission 3 was won before
    ASSERT_EQ(coins(), 155);
    outcome->reward_video_add_coins();
    // The video pays the same 55 a second time: 155 + 55 = 210. Both panel texts show the doubled
    // reward of 110, not the balance.
    EXPECT_EQ(coins(), 210);
    EXPECT_TRUE(shown("EndPanels/DoubledPanel"));
    EXPECT_EQ(text_of("EndPanels/DoubledPanel/Coins"), "110");
    EXPECT_EQ(text_of("EndPanels/SuccessPanel/Coins"), "110");
    // Further payouts for the same mission must change neither the balance nor the text, or one
    // mission could be cashed in repeatedly.
    for (int again = 0; again < 3; ++again) outcome->reward_video_add_coins();
    EXPECT_EQ(coins(), 210);
    EXPECT_EQ(text_of("EndPanels/SuccessPanel/Coins"), "110");
    outcome->ok_pressed_doubled();
    EXPECT_FALSE(shown("EndPanels/DoubledPanel"));
}

TEST_F(Reward, NoVideoPaysForALostMissionOrBeforeTheEnd) {
    r.store().set_int("total_coins", 100);
    load();
    start_mission();
    GameManager::soldier_killed = 10;
    outcome->reward_video_add_coins();  // still playing
    EXPECT_EQ(coins(), 100);
    outcome->game_is_ended(false);
    outcome->reward_video_add_coins();
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(shown("EndPanels/DoubledPanel"));
}

TEST_F(Reward, CoinsSaturateAtTheTopOfTheBalance) {
    // Only 10 coins fit below the limit, so the mission's 55 already reach it. The video and the
    // share then try to add more to a full balance, which must stay at the limit each time.
    r.store().set_int("total_coins", max_int - 10);
    r.store().set_int("levels_unlocked", 4);
    load();
    start_mission();
    win(3, 10, 1, 1);
    EXPECT_EQ(coins(), max_int);
    outcome->reward_video_add_coins();
    EXPECT_EQ(coins(), max_int);
    outcome->share_game();
    EXPECT_EQ(coins(), max_int);
}

TEST_F(Reward, SharingPaysAHundredPerPressAndIsNotOfferedAgain) {
    r.store().set_int("total_coins", 0);
    r.store().set_int("levels_unlocked", 4);
    load();
    // The platform has to be Android for the shared text to be recorded; the next test shows that
    // it stays empty on the desktop.
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    start_mission();
    win(3, 10, 1, 1);
    outcome->share_game();
    // The mission's 55 and the 100 for sharing make 155.
    EXPECT_EQ(coins(), 155);
    EXPECT_EQ(text_of("EndPanels/SuccessPanel/Coins"), "155");
    EXPECT_EQ(eng::platform().last_shared_text(), links::share_text());
    EXPECT_EQ(r.store().get_int("share_us_propmt"), 1);
    EXPECT_TRUE(shown("EndPanels/ShareAddedCoins"));
    outcome->ok_pressed_share_added_coins();
    EXPECT_FALSE(shown("EndPanels/ShareAddedCoins"));
    outcome->share_game();
    // The stored share flag stops the prompt from being offered, not the payment: pressing share
    // again still adds 100.
    EXPECT_EQ(coins(), 255);
    // Six calls give a prompt that comes only every few calls time to have its turn. Mission 3 is
    // odd, so the rate prompt does not take its place.
    for (int call = 0; call < 6; ++call) {
        outcome->check_is_heyzap_avail();
        EXPECT_FALSE(shown("EndPanels/ShareUsPanel"));
    }
}

TEST_F(Reward, TheShareSheetOpensOnAndroidOnly) {
    load();
    eng::platform().set_runtime_platform(eng::RuntimePlatform::desktop);
    outcome->simple_share();
    EXPECT_EQ(eng::platform().last_shared_text(), "");
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    outcome->simple_share();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // opening words and leaves the rest of the text free.
    EXPECT_EQ(eng::platform().last_shared_text().rfind("Try this game as a challenge ", 0), 0u);
}

TEST_F(Reward, RatePromptAfterEvenMissionsShareEveryThirdCallOtherwise) {
    struct Case {
        const char* name;
        int mission;
        int rated, shared;
        const char* prompts;  // per call: R rate prompt, S share prompt, - none
    };
    // In "-S--S" the counter starts at 1: the first call shows nothing, the second, at 2, shows
    // the share prompt, and three calls later it comes round again. An even mission never rated
    // shows the rate prompt at every call, and once rated it follows the share rhythm. After a
    // share, neither prompt appears on an odd mission.
    const Case cases[] = {
        {"even mission, never rated", 2, 0, 0, "RRRRR"},
        {"odd mission", 1, 0, 0, "-S--S"},
        {"even mission, rated", 2, 1, 0, "-S--S"},
        {"odd mission, shared before", 3, 0, 1, "-----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.store().set_int("rate_us_pressed", c.rated);
        r.store().set_int("share_us_propmt", c.shared);
        // The counter is static and survives loading, so without this each case would start at the
        // point in the rhythm where the last one stopped.
        mission_outcome::rate_us_iterator = 1;
        load();
        outcome->level_no = c.mission;
        std::string seen;
        for (int call = 0; call < 5; ++call) {
            outcome->success_effect_completed();
            seen += shown("EndPanels/RateUsPanel") ? 'R' : shown("EndPanels/ShareUsPanel") ? 'S' : '-';
            // Both prompts are closed after each call; one left open would be recorded again for
            // the next call, even if that call showed nothing.
            hud("EndPanels/RateUsPanel")->set_active(false);
            outcome->share_close_btn();
        }
        EXPECT_EQ(seen, c.prompts);
    }
}

TEST_F(Reward, TheLikeQuestionComesOnceAndYesLeadsToThePrompt) {
    load();
    start_mission();
    // An even mission that was never rated is the kind that gets the rate prompt, which the Yes
    // button has to reach at the end of this test.
    outcome->level_no = 2;
    outcome->oprn_rate_check();
    EXPECT_TRUE(shown("EndPanels/RateUsCheck"));
    outcome->rate_us_check_pref_no();
    EXPECT_FALSE(shown("EndPanels/RateUsCheck"));
    outcome->oprn_rate_check();
    EXPECT_FALSE(shown("EndPanels/RateUsCheck"));
    // The question has been used up by now, so the panel is opened by hand to try its Yes button.
    outcome->rate_us_check->set_active(true);
    tap("EndPanels/RateUsCheck/Yes");
    EXPECT_FALSE(shown("EndPanels/RateUsCheck"));
    EXPECT_TRUE(shown("EndPanels/RateUsPanel"));
}

TEST_F(Reward, NextGoesToTheMissionSelectionWithTheNextNumber) {
    r.store().set_int("levels_unlocked", 1);
    load();
    start_mission();
    win(1, 3, 0, 0);
    tap("EndPanels/SuccessPanel/Next");
    // Next advances the static mission number, which outlives the change of scene, from 1 to 2.
    EXPECT_EQ(GameManager::level_no, 2);
    EXPECT_TRUE(SoundAndMenuSettings::make_level_selection);
    EXPECT_TRUE(GameManager::is_home_loading);
    // The mission's end had set this flag; leaving has to clear it, or the next mission would
    // begin as already ended.
    EXPECT_FALSE(game_data::is_game_end);
    EXPECT_EQ(w.active_scene(), "main_menu");
    EXPECT_EQ(eng::time_scale(), 1.0f);
}

TEST_F(Reward, BuyOpensTheStoreOverTheFailurePanelAndUpgradeLeavesForTheMenu) {
    load();
    start_mission();
    outcome->game_is_ended(false);
    tap("EndPanels/FailPanel/Buy");
    EXPECT_TRUE(shown("StorePanel"));
    EXPECT_FALSE(shown("AdvObj"));
    // The store remembers which panel it was opened from, and its back button relies on that to
    // bring the failure panel back.
    EXPECT_EQ(hud("StorePanel")->get_component<store_selection>()->prev_panel, outcome->level_fail_panel);
    tap("StorePanel/BackButton");
    EXPECT_TRUE(shown("EndPanels/FailPanel"));

    tap("EndPanels/FailPanel/Upgrade");
    EXPECT_TRUE(SoundAndMenuSettings::make_character_selection);
    EXPECT_EQ(w.active_scene(), "main_menu");
    // The loss had stopped time. Leaving must start it again, since the scale is not tied to the
    // scene and the menu would otherwise stand still.
    EXPECT_EQ(eng::time_scale(), 1.0f);
}

}  // namespace
