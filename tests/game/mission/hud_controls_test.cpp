// The HUD in play on mission scene "1": the run mode through start, pause and
// resume with their advertising requests, the item buttons and the store they
// open on an empty stock, the health gauge, the rocket launcher switch and
// leaving the mission.
#include <cmath>

#include "engine/platform/platform.h"
#include "engine/ui/graphic.h"
#include "game/menus/main_menu_controller.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/menus/store_selection.h"
#include "game/player/player_damage_controller.h"
#include "game/state/game_data.h"
#include "game/state/read_date.h"
#include "game/weapons/weapon_holder.h"
#include "hud_fixture.h"

namespace {

using test::Sent;
using hudtest::HudScene;

// Mode reads -1 until the start button is tapped, then 0 in play and 1 while paused. Each change
// is checked together with the time scale and the panels, because the mode alone would not show
// that the world stopped or that the controls gave way to the pause panel.
TEST_F(HudScene, ModeFollowsStartPauseAndResume) {
    load();
    EXPECT_EQ(gui->Mode, -1);
    EXPECT_FALSE(shown("Controls"));
    start_mission();
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_EQ(eng::time_scale(), 1.0f);
    EXPECT_TRUE(shown("Controls"));

    tap("Controls/PauseButton");
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_EQ(eng::time_scale(), 0.0f);
    EXPECT_TRUE(shown("PausePanel"));
    EXPECT_TRUE(shown("AdvObj"));
    EXPECT_FALSE(shown("Controls"));
    // The game clock advances by scaled time, so at scale 0 the 30 frames must add nothing and the
    // two readings can be compared exactly.
    const double paused_at = eng::time();
    r.step(30);
    EXPECT_EQ(eng::time(), paused_at);

    tap("PausePanel/Resume");
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_EQ(eng::time_scale(), 1.0f);
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_FALSE(shown("AdvObj"));
    EXPECT_TRUE(shown("Controls"));
}

// Three gates are tested on the same pause: dev_release lets the banner through, the country check
// lets the interstitial through, and ads_removed stops both. The click is sent in every case, so a
// pause that requests nothing still reads "Click".
TEST_F(HudScene, PauseAndResumeRequestBannersBehindTheirGates) {
    struct Case {
        const char* name;
        bool released;
        const char* country;
        bool ignore_country;
        int ads_removed;
        const char* on_pause;
    };
    const Case cases[] = {
        {"released", true, "Germany", false, 0, "show_banner(fb) start_ad_wdout_fb Click"},
        {"not released: no banner", false, "Germany", false, 0, "start_ad_wdout_fb Click"},
        {"excluded country: no interstitial", true, "Pakistan", false, 0, "show_banner(fb) Click"},
        {"country check off", true, "Pakistan", true, 0, "show_banner(fb) start_ad_wdout_fb Click"},
        {"ads removed", true, "Germany", false, 1, "Click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored keys and the static are set before load(), as the fixture asks. They outlive
        // a case, so every row sets all of them again instead of relying on a default.
        r.store().set_string("which_country", c.country);
        r.store().set_int("ads_removed", c.ads_removed);
        main_menu_controller::ignore_country = c.ignore_country;
        load();
        start_mission();
        read_date::dev_release = c.released;
        // Drops what loading and starting have sent, so that only the pause's own messages are
        // compared.
        ads->clear();
        camera->clear();
        gui->paused_btn_pressed();
        std::string sent = ads->joined();
        // The click goes to the camera and not to the ads object, so it is appended by hand; its
        // order relative to the requests is not tested. With ads removed the string is still empty
        // here, and the separator is left out to give "Click" and not " Click".
        if (camera->count("Click")) sent += (sent.empty() ? "" : " ") + std::string("Click");
        EXPECT_EQ(sent, c.on_pause);
        ads->clear();
        gui->resume_pressed();
        // The hide request is expected in all five cases, also where the pause showed no banner:
        // resuming does not depend on the gates.
        EXPECT_EQ(ads->joined(), "hide_banner");  // the banner shown with the pause goes again
    }
}

TEST_F(HudScene, AnEmptyMedicKitOpensTheStoreWhichHoldsTimeUntilItCloses) {
    r.store().set_int("medic_pack_count", 0);
    load();
    start_mission();
    read_date::dev_release = true;
    ads->clear();
    tap("Controls/MedicButton");
    EXPECT_TRUE(shown("StorePanel"));
    EXPECT_FALSE(shown("Controls"));
    EXPECT_EQ(eng::time_scale(), 0.0f);
    // The order matters: the banner already up is hidden before the store asks for its own.
    EXPECT_EQ(ads->joined(), "hide_banner show_banner(vidnet)");
    EXPECT_EQ(camera->count("Click"), 3);  // the start button's, the medic button's and the store's page turn
    EXPECT_EQ(camera->count("play_medic_sound"), 0);
    r.step(60);
    EXPECT_EQ(eng::time_scale(), 0.0f);
    // A press on an empty stock must leave the count at 0 and not take it to -1.
    EXPECT_EQ(r.store().get_int("medic_pack_count"), 0);

    tap("StorePanel/BackButton");
    EXPECT_FALSE(shown("StorePanel"));
    EXPECT_EQ(eng::time_scale(), 1.0f);
    EXPECT_TRUE(shown("Controls"));
}

TEST_F(HudScene, AnEmptyGrenadeOpensTheStoreOnItsGrenadePage) {
    r.store().set_int("grenade_count", 0);
    load();
    start_mission();
    tap("Controls/GrenadeButton");
    ASSERT_TRUE(shown("StorePanel"));
    // The store is told its page by number before it shows; 3 is the page named Page3 in the table
    // of the next test.
    EXPECT_EQ(hud("StorePanel")->get_component<store_selection>()->panel_to_activate, 3);
    EXPECT_EQ(r.store().get_int("grenade_count"), 0);
}

TEST_F(HudScene, EveryEmptyItemButtonOpensTheStoreOnItsPageAndOnlyTheRocketStaysQuiet) {
    struct Case {
        const char* key;
        void (*press)(InGameGUI&);
        int clicks;  // the button's and the store's page turn
        const char* page;
    };
    // The handlers are called directly, so a case does not depend on its button being on screen. A
    // lambda without captures converts to the plain function pointer that the struct holds.
    const Case cases[] = {{"air_strike_count", [](InGameGUI& g) { g.air_strike_pressed(); }, 2, "Page2"},
                          {"medic_pack_count", [](InGameGUI& g) { g.medi_kit_pressed(); }, 2, "Page1"},
                          {"grenade_count", [](InGameGUI& g) { g.grenade_pressed(); }, 2, "Page3"},
                          {"rocket_count", [](InGameGUI& g) { g.rocket_pressed(); }, 0, "Page0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        r.store().set_int(c.key, 0);
        load();
        start_mission();
        // Drops the start button's click; without this the first three cases would count 3 instead
        // of 2.
        camera->clear();
        c.press(*gui);
        EXPECT_TRUE(shown("StorePanel"));
        EXPECT_TRUE(shown(std::string("StorePanel/Pages/") + c.page));
        EXPECT_EQ(camera->count("Click"), c.clicks);
        EXPECT_EQ(r.store().get_int(c.key), 0);
    }
}

TEST_F(HudScene, TheLastAirStrikeIsSpentAndTheNextPressOpensTheStore) {
    r.store().set_int("air_strike_count", 1);
    r.store().set_int("tut", 6);
    load();
    // The tagged object belongs to the loaded scene, so it is followed only after load() and
    // before the tap whose message is counted.
    Sent tutorial = sent_to("tutorial");
    start_mission();
    EXPECT_EQ(text_of("Controls/AirStrikeButton/AirStrikeCount"), "1");
    tap("Controls/AirStrikeButton");
    EXPECT_EQ(camera->count("play_medic_sound"), 1);
    EXPECT_EQ(tutorial.count("mini_map"), 1);
    EXPECT_EQ(r.store().get_int("air_strike_count"), 0);
    EXPECT_EQ(text_of("Controls/AirStrikeButton/AirStrikeCount"), "0");
    // Spending the last strike does not open the store. Only a press that finds the stock already
    // at 0 does, and that press plays no second sound.
    EXPECT_FALSE(shown("StorePanel"));

    tap("Controls/AirStrikeButton");
    EXPECT_TRUE(shown("StorePanel"));
    EXPECT_EQ(camera->count("play_medic_sound"), 1);
}

TEST_F(HudScene, HealthGaugeShowsTheShareOfHealthLeft) {
    r.store().set_int("weapon_sel_1", 4);  // 4 x (1 x 150 + 100) = 1000 health
    load();
    player_damage_controller& health = w.find_with_tag(eng::Name("Player"))->add_component<player_damage_controller>();
    // The total is worked out once the component runs, so a frame has to pass before it is read.
    // Every share below is a share of this 1000.
    r.step(1);
    ASSERT_EQ(health.total_health, 1000.0f);
    eng::Image* gauge = hud("HealthGauge/HealthFill")->get_component<eng::Image>();
    EXPECT_EQ(text_of("HealthGauge/HealthText"), "100.0");
    EXPECT_EQ(gauge->fill_amount, 1.0f);

    struct Case {
        int damage;
        const char* text;
        float fill;
    };
    // The argument is the damage taken so far, not the health left: 405 of 1000 leaves 595, shown
    // as 59.5 and a fill of 0.595. Damage beyond the total stops at 0 in both. Negative damage
    // raises the text to 120.0 while the fill stays at 1.
    const Case cases[] = {{0, "100.0", 1.0f},   {405, "59.5", 0.595f}, {999, "0.1", 0.001f},
                          {1000, "0.0", 0.0f},  {1500, "0.0", 0.0f},   {-200, "120.0", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        gui->health_changes(c.damage);
        EXPECT_EQ(text_of("HealthGauge/HealthText"), c.text);
        EXPECT_NEAR(gauge->fill_amount, c.fill, 1e-6f);
    }
}

// The limit is strict: with 1000 health, 400 damage leaves exactly 60.0 and stays silent, while
// 401 leaves 59.9 and calls out.
TEST_F(HudScene, FallingBelowSixtyPercentCallsOutOnce) {
    r.store().set_int("weapon_sel_1", 4);
    load();
    w.find_with_tag(eng::Name("Player"))->add_component<player_damage_controller>();
    r.step(1);
    gui->health_changes(400);  // 60.0 %
    EXPECT_EQ(voice->count("underattack_play"), 0);
    gui->health_changes(401);  // 59.9 %
    EXPECT_EQ(voice->count("underattack_play"), 1);
    // Full health does not arm the callout again, so the later fall to 10 percent adds nothing to
    // the count.
    gui->health_changes(0);
    gui->health_changes(900);
    EXPECT_EQ(voice->count("underattack_play"), 1);
}

// With a total of 0 the share would be 0/0 or 30/0. The gauge reads full for no damage and empty
// for any other, and the empty reading does not set off the low health callout.
TEST_F(HudScene, WithoutAHealthTotalTheGaugeNeverDividesByZero) {
    load();
    // A health component whose total reads 0 (as before its first frame).
    w.find_with_tag(eng::Name("Player"))->get_component<player_damage_controller>()->total_health = 0.0f;
    eng::Image* gauge = hud("HealthGauge/HealthFill")->get_component<eng::Image>();
    gui->health_changes(0);
    EXPECT_EQ(text_of("HealthGauge/HealthText"), "100.0");
    EXPECT_EQ(gauge->fill_amount, 1.0f);
    gui->health_changes(30);
    EXPECT_EQ(text_of("HealthGauge/HealthText"), "0.0");
    EXPECT_EQ(gauge->fill_amount, 0.0f);
    EXPECT_FALSE(std::isnan(gauge->fill_amount));
    EXPECT_EQ(voice->count("underattack_play"), 0);
}

TEST_F(HudScene, WeaponSwitchTakesTheLauncherAndWarnsWhenNoRocketIsLeft) {
    r.store().set_int("weapon_sel_1", 2);
    load();
    WeaponHolder& holder = *w.find_with_tag(eng::Name("Player"))->get_component<WeaponHolder>();
    start_mission();
    ASSERT_EQ(holder.GunIndex, 2);
    // Sets the HUD's rocket count to none, which is what makes the switch below raise the warning.
    gui->update_rocket_value(0);

    tap("Controls/WeaponSwitchButton");
    // The launcher sits at index 0 and is taken out even with no rocket left; the warning does not
    // block the switch.
    EXPECT_EQ(holder.GunIndex, 0);
    EXPECT_TRUE(shown("OutOfRockets"));
    EXPECT_TRUE(shown("Controls/WeaponSwitchButton/RocketCount"));

    gui->Weapon_Switch();
    // Switching again returns to the gun held before the launcher, index 2, and takes the warning
    // and the counter down with it.
    EXPECT_EQ(holder.GunIndex, 2);
    EXPECT_FALSE(shown("OutOfRockets"));
    EXPECT_FALSE(shown("Controls/WeaponSwitchButton/RocketCount"));

    r.store().set_int("rocket_count", 3);  // the launcher shows the stored stock when it comes out
    gui->update_rocket_value(3);
    gui->Weapon_Switch();
    EXPECT_EQ(holder.GunIndex, 0);
    EXPECT_FALSE(shown("OutOfRockets"));
    EXPECT_EQ(text_of("Controls/WeaponSwitchButton/RocketCount"), "3");
}

TEST_F(HudScene, WeaponSwitchWithoutAWeaponHolderDoesNothing) {
    load();
    eng::destroy(*w.find_with_tag(eng::Name("Player"))->get_component<WeaponHolder>());
    start_mission();
    // A count of 0 would raise the warning if the switch went ahead, as in the test above, so its
    // absence shows that the call stopped early.
    gui->update_rocket_value(0);
    gui->Weapon_Switch();
    EXPECT_FALSE(shown("OutOfRockets"));
    EXPECT_FALSE(shown("Controls/WeaponSwitchButton/RocketCount"));
}

TEST_F(HudScene, RocketMessagesDriveTheLauncherButtonsAndTheWarning) {
    r.store().set_int("rocket_count", 0);
    load();
    start_mission();
    gui->shoot_btn_on();
    EXPECT_TRUE(shown("Controls/RocketButton"));
    gui->rocket_finished();  // no rocket left in stock
    EXPECT_FALSE(shown("Controls/RocketButton"));
    EXPECT_TRUE(shown("OutOfRockets"));
    gui->update_rocket_value(2);  // bought in the store
    EXPECT_FALSE(shown("OutOfRockets"));
    // New stock only takes the warning down; the launch button is checked after this call, which
    // closes the panel and brings it back.
    gui->disble_out_of_rocket_panle();
    EXPECT_TRUE(shown("Controls/RocketButton"));
    gui->rocket_warning_off();
    EXPECT_FALSE(shown("Controls/RocketButton"));
    EXPECT_FALSE(shown("Controls/RocketItemButton"));
    EXPECT_TRUE(shown("Controls/FireButton"));
}

TEST_F(HudScene, DuckAndAimButtons) {
    load();
    Sent player = sent_to("Player");
    start_mission();
    tap("Controls/DuckButton");
    EXPECT_EQ(player.count("DuckBehavior"), 1);
    gui->hide_aim_button();
    EXPECT_FALSE(shown("Controls/ZoomButton"));
    EXPECT_TRUE(shown("Controls/LeaveCoverButton"));
    // The two buttons replace each other. tap() fails on a hidden widget, so this also needs the
    // leave button to be really up.
    tap("Controls/LeaveCoverButton");
    EXPECT_TRUE(shown("Controls/ZoomButton"));
    EXPECT_FALSE(shown("Controls/LeaveCoverButton"));
}

TEST_F(HudScene, LeavingTheMissionLoadsTheMenuOrTheMissionAgain) {
    struct Case {
        const char* name;
        bool failed_first;
        const char* button;
        const char* scene;
        bool weapon_selection;
    };
    const Case cases[] = {
        {"home while paused", false, "PausePanel/Home", "main_menu", false},
        {"home after a failure opens the weapons", true, "EndPanels/FailPanel/Home", "main_menu", true},
        {"restart while paused", false, "PausePanel/Restart", "1", false},
        {"retry after a failure", true, "EndPanels/FailPanel/Retry", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This static outlives a scene, and the second case leaves it true, so it is reset for
        // each case.
        SoundAndMenuSettings::make_weapon_selection = false;
        // Any value but 0 would do: the check for 0 at the end then proves that leaving the
        // mission wrote the key.
        r.store().set_int("Playing_first_time", 5);
        load();
        // A restart loads scene "1" over itself, so the name cannot tell a fresh load from none;
        // the serial must grow.
        const int serial = w.scene_serial();
        start_mission();
        if (c.failed_first) {
            w.send_message(gui->game_object(), "player_dead");
            // The end is handled some time after the death is reported, and the fail panel's
            // buttons cannot be tapped before they are up.
            wait_for_end();
        } else {
            tap("Controls/PauseButton");
        }
        ASSERT_EQ(eng::time_scale(), 0.0f);
        tap(c.button);  // the scene changes at the end of the frame of the click
        // gui was found in the scene just left, so these checks read only the world, the statics
        // and the store; load() finds it again for the next case.
        EXPECT_GT(w.scene_serial(), serial);
        EXPECT_EQ(w.active_scene(), c.scene);
        EXPECT_TRUE(GameManager::is_home_loading);
        EXPECT_FALSE(game_data::is_game_end);
        // The menu runs; a mission loaded again stands still behind its start panel.
        EXPECT_EQ(eng::time_scale(), w.active_scene() == "main_menu" ? 1.0f : 0.0f);
        EXPECT_EQ(r.store().get_int("Playing_first_time"), 0);
        EXPECT_EQ(SoundAndMenuSettings::make_weapon_selection, c.weapon_selection);
    }
}

}  // namespace
