// The main menu driven through its buttons: which panel opens first, the
// language choice, the sound and sensitivity settings, the outside links (and
// the advertising gate on them) and the back key.
#include "menu_fixture.h"

#include <cctype>
#include <optional>

#include "engine/ui/slider.h"

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/store.h"
#include "engine/render_scale.h"
#include "game/ads/ads_calling.h"
#include "game/common/links.h"
#include "game/menus/main_menu_controller.h"
#include "game/mission/game_manager.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/player/mouse_look.h"
#include "game/state/game_data.h"
#include "game/state/read_date.h"

using menutest::MenuTest;

namespace {
// Paths start at a top-level object, as at(), showing() and press() of the fixture expect them.
constexpr const char* main_panel = "Canvas/MainPanel";
constexpr const char* languages = "Canvas/LanguagesPanel";
constexpr const char* settings = "Canvas/SettingsPanel";
constexpr const char* missions = "Canvas/LevelSelection";
constexpr const char* weapons = "Canvas/CharacterSelection";
constexpr const char* rate_prompt = "Canvas/RateUsPanel";
}  // namespace

// ---------------------------------------------------------------- the first panel

struct FirstPanelCase {
    const char* what;
    const char* country;
    bool ignore_country;
    int stored_language;  // -1: absent
    bool weapon_request;  // home after a failed mission
    bool level_request;   // the next button
    // One of the four panel paths that the test loops over; the other three must then be hidden.
    const char* opens;
    int language_after;   // -1: absent
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure in
// place of its raw bytes.
void PrintTo(const FirstPanelCase& c, std::ostream* os) { *os << c.what; }

class FirstPanel : public MenuTest, public ::testing::WithParamInterface<FirstPanelCase> {};

TEST_P(FirstPanel, OpensAsTheStoredStateAndTheMissionHudAsk) {
    const FirstPanelCase& c = GetParam();
    r.store().set_string("which_country", c.country);
    // These statics outlive a single test, so each case writes them all, false ones included, and
    // does not depend on what an earlier case left behind.
    main_menu_controller::ignore_country = c.ignore_country;
    if (c.stored_language >= 0) r.store().set_int("language_selected", c.stored_language);
    SoundAndMenuSettings::make_weapon_selection = c.weapon_request;
    SoundAndMenuSettings::make_level_selection = c.level_request;
    // The store and the statics have to be ready by now: open_menu() loads the scene and runs its
    // first frame, in which the panel is chosen.
    open_menu();

    // Going through all four panels proves that the expected one is open and that no second one is
    // open with it. The string_view compares the characters of the paths, not their addresses.
    for (const char* p : {main_panel, languages, missions, weapons})
        EXPECT_EQ(showing(p), std::string_view(p) == c.opens) << p;
    // Absence is checked with has_key, since a number read back could not tell a missing key from
    // a stored default.
    if (c.language_after < 0) EXPECT_FALSE(r.store().has_key("language_selected"));
    else EXPECT_EQ(r.store().get_int("language_selected"), c.language_after);
    // The honoured request is used up; one that lost to the other waits.
    EXPECT_FALSE(SoundAndMenuSettings::make_weapon_selection);
    // With both requests set the weapon screen opens and the level request stays true; with the
    // level request alone it is used up and reads false.
    EXPECT_EQ(SoundAndMenuSettings::make_level_selection, c.level_request && c.weapon_request);
}

// On a first start the language panel opens and language 1 is already stored before anything is
// picked. In the excluded country the panel is skipped and nothing is stored, unless the country
// check is off.
INSTANTIATE_TEST_SUITE_P(
    Menu, FirstPanel,
    ::testing::Values(
        FirstPanelCase{"first start", "", false, -1, false, false, languages, 1},
        FirstPanelCase{"first start in the excluded country", "Pakistan", false, -1, false, false, main_panel, -1},
        FirstPanelCase{"excluded country with the check off", "Pakistan", true, -1, false, false, languages, 1},
        FirstPanelCase{"language already chosen", "Germany", false, 4, false, false, main_panel, 4},
        FirstPanelCase{"home after a failed mission", "", false, 1, true, false, weapons, 1},
        FirstPanelCase{"next mission", "", false, 1, false, true, missions, 1},
        FirstPanelCase{"both requests: the weapon screen wins", "", false, 1, true, true, weapons, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "next
        // mission" becomes "next_mission". The cast keeps isalnum defined for characters with a
        // negative value.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(MenuTest, OpeningWritesTheMenuDefaultsAndKeepsStoredOnes) {
    // Only the sound volume is stored beforehand: it must come through as 0.25, while the missing
    // music volume is written as 0.5.
    r.store().set_float("sound_value", 0.25f);
    // Both flags are raised first, so finding them false afterwards shows that opening the menu
    // lowers them.
    GameManager::is_home_loading = true;
    game_data::is_game_end = true;
    open_menu();
    EXPECT_EQ(r.store().get_int("levels_unlocked"), 1);
    EXPECT_FLOAT_EQ(r.store().get_float("music_value"), 0.5f);
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::music_volume, 0.5f);
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::sound_volume, 0.25f);
    EXPECT_FALSE(GameManager::is_home_loading);
    EXPECT_FALSE(game_data::is_game_end);
    EXPECT_TRUE(eng::platform().keep_awake());
    EXPECT_EQ(eng::platform().orientation(), eng::Orientation::landscape_left);
}

TEST_F(MenuTest, PickingALanguageStoresItAndShowsTheMainPanel) {
    open_menu();
    ASSERT_TRUE(showing(languages));
    // The number in the button's name is the language id it stores. Opening had already written 1,
    // so reading 4 proves that the press replaced it.
    press("Canvas/LanguagesPanel/Language4");
    EXPECT_EQ(r.store().get_int("language_selected"), 4);
    EXPECT_TRUE(showing(main_panel));
    EXPECT_FALSE(showing(languages));
    EXPECT_EQ(sounds().count("Click"), 1);

    press("Canvas/MainPanel/LanguageButton");  // and back to the choice
    EXPECT_TRUE(showing(languages));
    EXPECT_FALSE(showing(main_panel));
}

// ---------------------------------------------------------------- settings

struct SettingsTest : MenuTest {
    // With a language stored the menu opens on the main panel; without one the language choice
    // would cover it and the press on the settings button would fail. The sounds are cleared last,
    // so that the click that opened the settings is not counted in the tests.
    void SetUp() override {
        r.store().set_int("language_selected", 1);
        open_menu();
        press("Canvas/MainPanel/SettingsButton");
        ASSERT_TRUE(showing(settings));
        sounds().clear();
    }
};

TEST_F(SettingsTest, MusicOffPressedTwiceActsOnce) {
    // The volume starts at its default of 0.5, so this first press is a real change: it is stored,
    // applied to the running game, marked and clicked.
    press("Canvas/SettingsPanel/MusicRow/OffButton");
    EXPECT_FLOAT_EQ(r.store().get_float("music_value"), 0.0f);
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::music_volume, 0.0f);
    EXPECT_TRUE(showing("Canvas/SettingsPanel/MusicRow/OffButton/Selected"));
    EXPECT_FALSE(showing("Canvas/SettingsPanel/MusicRow/OnButton/Selected"));
    EXPECT_EQ(sounds().count("Click"), 1);

    press("Canvas/SettingsPanel/MusicRow/OffButton");
    EXPECT_EQ(sounds().count("Click"), 1);  // the second press does nothing
    EXPECT_FLOAT_EQ(r.store().get_float("music_value"), 0.0f);

    // On means full volume: it stores 1.0 and does not bring back the 0.5 from before the music
    // was switched off.
    press("Canvas/SettingsPanel/MusicRow/OnButton");
    EXPECT_FLOAT_EQ(r.store().get_float("music_value"), 1.0f);
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::music_volume, 1.0f);
    EXPECT_TRUE(showing("Canvas/SettingsPanel/MusicRow/OnButton/Selected"));
    EXPECT_FALSE(showing("Canvas/SettingsPanel/MusicRow/OffButton/Selected"));
    // The sound setting is separate.
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::sound_volume, 0.5f);
}

// The controls list opens over the settings and leaves by BACK or by Escape (the back key),
// which there goes back to the settings instead of asking to leave the game.
TEST_F(SettingsTest, TheControlsListOpensAndBackOrEscapeReturnsToTheSettings) {
    constexpr const char* controls = "Canvas/ControlsPanel";
    press("Canvas/SettingsPanel/ControlsButton");
    EXPECT_TRUE(showing(controls));
    EXPECT_FALSE(showing(settings));
    EXPECT_TRUE(showing("Canvas/ControlsPanel/Row1/Keys"));
    press("Canvas/ControlsPanel/BackButton");
    EXPECT_FALSE(showing(controls));
    EXPECT_TRUE(showing(settings));

    // Opened a second time, so that the key is tried on its own and not after the button has
    // already closed the list.
    press("Canvas/SettingsPanel/ControlsButton");
    eng::InputScript(r).key(eng::Key::escape);
    EXPECT_FALSE(showing(controls));
    EXPECT_TRUE(showing(settings));
    EXPECT_FALSE(showing(rate_prompt));
}

// The accessibility choices open from the settings, store what is pressed and show it, and leave
// by BACK or by the controller's B; subtitles show as on while the sound is off and nothing is chosen.
TEST_F(SettingsTest, TheAccessibilityChoicesAreStoredAndShown) {
    constexpr const char* panel = "Canvas/AccessibilityPanel";
    // Switching the sound off comes first because the subtitle mark is derived from it: the first
    // button shows as selected below although no subtitle choice is in the store.
    press("Canvas/SettingsPanel/SoundRow/OffButton");
    press("Canvas/SettingsPanel/AccessibilityButton");
    EXPECT_TRUE(showing(panel));
    EXPECT_FALSE(showing(settings));
    EXPECT_FALSE(r.store().has_key("subtitles"));
    EXPECT_TRUE(showing("Canvas/AccessibilityPanel/Subtitles/FirstButton/Selected"));
    struct Case {
        const char* button;
        const char* key;
        int stored;
    };
    // The first button of a pair stores 1 and the second 0. The fire button is pressed both ways,
    // on and then off, so that its 0 is seen to overwrite a stored 1.
    const Case cases[] = {
        {"Subtitles/SecondButton", "subtitles", 0},           {"LeftHanded/FirstButton", "left_handed_hud", 1},
        {"Colours/FirstButton", "colour_blind_safe", 1},      {"FireButton/FirstButton", "fire_toggle", 1},
        {"FireButton/SecondButton", "fire_toggle", 0},
    };
    for (const Case& c : cases) {
        const std::string at = std::string(panel) + "/" + c.button;
        press(at);
        // The fallback of -1 keeps a key that was never written apart from a stored 0.
        EXPECT_EQ(r.store().get_int(c.key, -1), c.stored) << c.button;
        EXPECT_TRUE(showing(at + "/Selected")) << c.button;
    }
    // The sound is still off here, so this shows that an explicit choice outweighs the mark
    // derived from the sound setting.
    EXPECT_FALSE(showing("Canvas/AccessibilityPanel/Subtitles/FirstButton/Selected"));
    EXPECT_TRUE(showing("Canvas/AccessibilityPanel/HudScale/Slider"));
    eng::InputScript(r).key(eng::Key::pad_b);
    EXPECT_FALSE(showing(panel));
    EXPECT_TRUE(showing(settings));
}

TEST_F(SettingsTest, SoundOffAndOnFollowTheSameRules) {
    // The second press finds the sound already off, which is why one click is counted below and
    // not two.
    press("Canvas/SettingsPanel/SoundRow/OffButton");
    press("Canvas/SettingsPanel/SoundRow/OffButton");
    EXPECT_FLOAT_EQ(r.store().get_float("sound_value"), 0.0f);
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::sound_volume, 0.0f);
    EXPECT_EQ(sounds().count("Click"), 1);
    press("Canvas/SettingsPanel/SoundRow/OnButton");
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::sound_volume, 1.0f);
}

TEST_F(SettingsTest, SlidersStoreTheirValueClampedToTheirRange) {
    struct Case {
        const char* slider;
        const char* key;
        float fraction;  // where the finger lands on the slider
        float stored;
    };
    // Sensitivity runs from 0 to 1 and is then raised to at least 0.1, so the middle gives 0.5 and
    // not 0.55. The render scale's range itself starts at 0.5: at 0.6 of the width it is 0.5 + 0.6
    // * 0.5 = 0.8. The order matters, as the last press on each slider sets the values checked
    // after the loop.
    const Case cases[] = {
        {"Sensitivity", "sen_value", 0.0f, 0.1f},  // the look never stops
        {"Sensitivity", "sen_value", 1.0f, 1.0f},
        {"Sensitivity", "sen_value", 0.5f, 0.5f},
        {"MusicVolume", "music_value", 0.0f, 0.0f},
        {"SoundVolume", "sound_value", 1.0f, 1.0f},
        {"RenderScale", "render_scale", 0.0f, 0.5f},  // its left end is the floor
        {"RenderScale", "render_scale", 0.6f, 0.8f},
    };
    for (const Case& c : cases) {
        press_at(std::string("Canvas/SettingsPanel/") + c.slider + "/Slider", c.fraction, 0.5f);
        EXPECT_NEAR(r.store().get_float(c.key), c.stored, 1e-3f) << c.slider << " at " << c.fraction;
    }
    // The values the running game uses must follow the sliders as well as the stored ones: these
    // are the results of the last press on each slider.
    EXPECT_NEAR(MouseLook::sensitivity, 0.5f, 1e-3f);
    EXPECT_NEAR(SoundAndMenuSettings::music_volume, 0.0f, 1e-3f);
    EXPECT_NEAR(SoundAndMenuSettings::sound_volume, 1.0f, 1e-3f);
    EXPECT_NEAR(eng::chosen_render_scale(), 0.8f, 1e-3f);
}

TEST_F(SettingsTest, TheSensitivitySliderShowsTheClampedValue) {
    press_at("Canvas/SettingsPanel/Sensitivity/Slider", 0.0f, 0.5f);
    // Reads the widget itself: the finger asked for 0, and the handle must show the 0.1 that is in
    // force, not the place that was touched.
    auto* slider = at("Canvas/SettingsPanel/Sensitivity/Slider")->get_component<eng::Slider>();
    EXPECT_NEAR(slider->value, 0.1f, 1e-4f);
    EXPECT_NEAR(MouseLook::sensitivity, 0.1f, 1e-4f);
}

TEST_F(SettingsTest, BackReturnsToTheMainPanel) {
    press("Canvas/SettingsPanel/BackButton");
    EXPECT_TRUE(showing(main_panel));
    EXPECT_FALSE(showing(settings));
    // Going back has a sound message of its own, apart from the "Click" of the other buttons.
    EXPECT_EQ(sounds().count("play_back_sound"), 1);
}

TEST_F(MenuTest, TheResolutionSliderShowsTheStoredChoiceAndStartsAtFullSize) {
    struct Case {
        const char* what;
        std::optional<float> stored;
        float shown;
    };
    // The cases share one store and reload the scene in turn, so the one without a stored value
    // has to run first. A stored 0.1 lies below the floor and is shown and used as 0.5.
    for (const Case& c : {Case{"never chosen", std::nullopt, 1.0f}, Case{"chosen before", 0.625f, 0.625f},
                          Case{"out of range in the store", 0.1f, 0.5f}}) {
        SCOPED_TRACE(c.what);
        r.store().set_int("language_selected", 1);
        if (c.stored) r.store().set_float("render_scale", *c.stored);  // the first case runs on a fresh store
        open_menu();
        press("Canvas/MainPanel/SettingsButton");
        auto* slider = at("Canvas/SettingsPanel/RenderScale/Slider")->get_component<eng::Slider>();
        ASSERT_NE(slider, nullptr);
        EXPECT_NEAR(slider->value, c.shown, 1e-4f);
        EXPECT_NEAR(eng::chosen_render_scale(), c.shown, 1e-4f);
        press("Canvas/SettingsPanel/BackButton");
    }
}

TEST_F(MenuTest, TheOnOffMarksStartAsTheStoredVolumes) {
    r.store().set_int("language_selected", 1);
    // A stored volume of 0 marks the row as off. The sound volume is not stored, so it takes the
    // default of 0.5, which counts as on.
    r.store().set_float("music_value", 0.0f);
    open_menu();
    press("Canvas/MainPanel/SettingsButton");
    EXPECT_TRUE(showing("Canvas/SettingsPanel/MusicRow/OffButton/Selected"));
    EXPECT_FALSE(showing("Canvas/SettingsPanel/MusicRow/OnButton/Selected"));
    EXPECT_TRUE(showing("Canvas/SettingsPanel/SoundRow/OnButton/Selected"));
    // Drops the click from opening the settings, so that a count of 0 speaks for the next press
    // alone.
    sounds().clear();
    press("Canvas/SettingsPanel/MusicRow/OffButton");  // already off
    EXPECT_EQ(sounds().count("Click"), 0);
}

TEST_F(MenuTest, SlidersLoadTheStoredValueOrWriteTheirDefault) {
    r.store().set_int("language_selected", 1);
    // One value is stored and one is left out: sensitivity must load as 0.8, while the music
    // slider falls back to 0.5.
    r.store().set_float("sen_value", 0.8f);
    open_menu();
    press("Canvas/MainPanel/SettingsButton");
    EXPECT_NEAR(at("Canvas/SettingsPanel/Sensitivity/Slider")->get_component<eng::Slider>()->value, 0.8f, 1e-4f);
    EXPECT_NEAR(MouseLook::sensitivity, 0.8f, 1e-4f);
    EXPECT_NEAR(at("Canvas/SettingsPanel/MusicVolume/Slider")->get_component<eng::Slider>()->value, 0.5f, 1e-4f);
}

// ---------------------------------------------------------------- links

// The advertising has been released, so the link buttons show on every platform.
struct LinksTest : MenuTest {
    // The release flag, the platform and the language are set before the scene loads, so the
    // menu's first frame already runs under them. The stored language brings up the main panel,
    // where the link buttons are.
    void open_on(eng::RuntimePlatform p) {
        read_date::dev_release = true;
        eng::platform().set_runtime_platform(p);
        r.store().set_int("language_selected", 1);
        open_menu();
    }
};

// Rated only once the store page really opened: headless (nothing to hand it to) or a
// system that fails to open it leaves the player unrated, so the prompt can come back.
TEST_F(LinksTest, TheRateFlagIsKeptOnlyWhenTheStorePageOpened) {
    open_on(eng::RuntimePlatform::android);
    press("Canvas/MainPanel/RateButton");  // headless: nothing to hand the link to
    EXPECT_EQ(r.store().get_int("rate_us_pressed"), 0);
    EXPECT_TRUE(handed_links.empty());
    // This handler records the link and then reports failure, so the list grows to one entry while
    // the rated flag stays 0: being handed over is not enough to count as rated.
    with_a_browser(false);
    press("Canvas/MainPanel/RateButton");  // handed over, but the system fails to open it
    EXPECT_EQ(handed_links.size(), 1u);
    EXPECT_EQ(r.store().get_int("rate_us_pressed"), 0);
}

TEST_F(LinksTest, TheRateButtonOpensTheStorePageAndRemembersIt) {
    open_on(eng::RuntimePlatform::android);
    // The rated flag needs a handler that takes the link, so the browser is attached before the
    // press.
    with_a_browser();
    press("Canvas/MainPanel/RateButton");
    EXPECT_EQ(eng::platform().last_opened_link(), eng::settings().get_string("links.android_app"));
    // Comparing the whole list also shows that one press hands the link over once.
    EXPECT_EQ(handed_links, std::vector<std::string>{eng::settings().get_string("links.android_app")});
    EXPECT_EQ(r.store().get_int("rate_us_pressed"), 1);
    press("Canvas/MainPanel/MoreGamesButton");
    EXPECT_EQ(eng::platform().last_opened_link(), eng::settings().get_string("links.android_more_games"));
    press("Canvas/MainPanel/PrivacyButton");
    EXPECT_EQ(eng::platform().last_opened_link(), eng::settings().get_string("links.privacy_page"));
}

struct LinkGateCase {
    const char* name;
    eng::RuntimePlatform platform;
    bool released;
    int ads_removed;
    const char* country;
    bool ignore_country;
    // Whether both buttons are expected to be active under the settings above.
    bool shown;
};
void PrintTo(const LinkGateCase& c, std::ostream* os) { *os << c.name; }

class LinkGate : public MenuTest, public ::testing::WithParamInterface<LinkGateCase> {};

// More games and privacy go with the advertising: the same gate as every ad button.
TEST_P(LinkGate, MoreGamesAndPrivacyShowOnlyWhereAdvertisingMay) {
    const LinkGateCase& c = GetParam();
    // All the inputs of the gate are set before the menu opens, the static ones too, since those
    // would otherwise carry over from the case before.
    eng::platform().set_runtime_platform(c.platform);
    read_date::dev_release = c.released;
    main_menu_controller::ignore_country = c.ignore_country;
    r.store().set_int("ads_removed", c.ads_removed);
    r.store().set_string("which_country", c.country);
    r.store().set_int("language_selected", 1);
    open_menu();
    r.step();
    // active_self reads the button's own switch, so a hidden parent panel cannot pass for a gated
    // button.
    for (const char* button : {"Canvas/MainPanel/MoreGamesButton", "Canvas/MainPanel/PrivacyButton"})
        EXPECT_EQ(at(button)->active_self(), c.shown) << button;
    // The other buttons of the row are not advertising.
    EXPECT_TRUE(at("Canvas/MainPanel/ShareButton")->active_self());
    EXPECT_TRUE(at("Canvas/MainPanel/ExitButton")->active_self());
}

// The first row passes the gate, and most of the others change one condition of it. Before the
// release the buttons are hidden on Android but shown on desktop, and the excluded country hides
// them until the country check is switched off.
INSTANTIATE_TEST_SUITE_P(
    Menu, LinkGate,
    ::testing::Values(LinkGateCase{"released", eng::RuntimePlatform::android, true, 0, "Germany", false, true},
                      LinkGateCase{"before_release", eng::RuntimePlatform::android, false, 0, "Germany", false, false},
                      LinkGateCase{"desktop_before_release", eng::RuntimePlatform::desktop, false, 0, "", false, true},
                      LinkGateCase{"ads_removed", eng::RuntimePlatform::android, true, 1, "Germany", false, false},
                      LinkGateCase{"excluded_country", eng::RuntimePlatform::android, true, 0, "Pakistan", false,
                                   false},
                      LinkGateCase{"country_check_off", eng::RuntimePlatform::android, true, 0, "Pakistan", true,
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinksTest, OnIosTheLinksPointAtTheAppStore) {
    open_on(eng::RuntimePlatform::ios);
    const std::string prefix = eng::settings().get_string("links.ios_app_prefix");
    // With an empty prefix the comparisons below would still hold without showing that the prefix
    // was put in front, so the test stops here.
    ASSERT_FALSE(prefix.empty());
    EXPECT_EQ(links::rate_us_link, prefix + eng::settings().get_string("links.ios_rate_app"));
    EXPECT_EQ(links::more_games_link, prefix + eng::settings().get_string("links.ios_more_app"));
    EXPECT_EQ(links::more_games_link1, links::more_games_link);
    // No browser is attached: last_opened_link() gives the address asked for even when nothing
    // takes it, unlike the rated flag.
    press("Canvas/MainPanel/RateButton");
    EXPECT_EQ(eng::platform().last_opened_link(), links::rate_us_link);
}

TEST_F(LinksTest, AnAddressThatIsNoWebOrStoreLinkIsNotOpened) {
    open_on(eng::RuntimePlatform::android);
    // Opens the proper address first, so there is a known last link that the refused ones must
    // leave unchanged.
    press("Canvas/MainPanel/PrivacyButton");
    const std::string opened = eng::platform().last_opened_link();
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
        // The address is replaced while the menu is open, so the button has to read it at the
        // moment of the press.
        links::privacy_link = bad;
        press("Canvas/MainPanel/PrivacyButton");
        EXPECT_EQ(eng::platform().last_opened_link(), opened) << bad;
    }
    EXPECT_TRUE(r.log().contains("no address is set for the privacy link"));
}

TEST_F(LinksTest, ShareOpensTheShareSheetOnAndroidOnly) {
    open_on(eng::RuntimePlatform::desktop);
    press("Canvas/MainPanel/ShareButton");
    EXPECT_EQ(eng::platform().last_shared_text(), "");
    // The platform changes without a reload: the same button that shared nothing on desktop now
    // shares, so the platform is read at the press and not when the menu opens.
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    press("Canvas/MainPanel/ShareButton");
    EXPECT_EQ(eng::platform().last_shared_text(), "Try this game as a challenge " + links::rate_us_link);
}

// ---------------------------------------------------------------- leaving

struct BackKeyCase {
    int levels_unlocked;
    int rate_us_pressed;
    // False means that the rating prompt opens in place of quitting.
    bool quits;
};

void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.levels_unlocked << " unlocked, rated " << c.rate_us_pressed;
}

class BackKey : public MenuTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKey, QuitsOrAsksForARating) {
    const BackKeyCase& c = GetParam();
    r.store().set_int("language_selected", 1);
    r.store().set_int("levels_unlocked", c.levels_unlocked);
    r.store().set_int("rate_us_pressed", c.rate_us_pressed);
    open_menu();
    finger.key(eng::Key::escape);
    // Exactly one of the two must happen: the game is asked to quit, or the prompt shows.
    EXPECT_EQ(eng::platform().quit_requested(), c.quits);
    EXPECT_EQ(showing(rate_prompt), !c.quits);
    // When the game quits there is no prompt, and pressing its hidden button would fail the test.
    if (c.quits) return;
    press("Canvas/RateUsPanel/Window/QuitButton");  // the prompt's close button quits
    EXPECT_TRUE(eng::platform().quit_requested());
}

// The prompt needs at least 3 unlocked levels and no rating yet: 2 unlocked quits at once, 3 asks
// first, and 12 with a rating stored quits again.
INSTANTIATE_TEST_SUITE_P(Menu, BackKey,
                         ::testing::Values(BackKeyCase{1, 0, true}, BackKeyCase{2, 0, true},
                                           BackKeyCase{3, 0, false}, BackKeyCase{12, 0, false},
                                           BackKeyCase{12, 1, true}));

TEST_F(MenuTest, RatingFromTheExitPromptClosesItAndIsRemembered) {
    r.store().set_int("language_selected", 1);
    open_menu();
    with_a_browser();
    // The store starts with no progress, and opening writes 1 unlocked level. The exit button
    // still brings up the prompt, so it does not wait for the 3 levels that the back key needs.
    press("Canvas/MainPanel/ExitButton");
    ASSERT_TRUE(showing(rate_prompt));
    press("Canvas/RateUsPanel/Window/RateButton");
    EXPECT_FALSE(showing(rate_prompt));
    EXPECT_EQ(eng::platform().last_opened_link(), links::rate_us_link);
    EXPECT_EQ(r.store().get_int("rate_us_pressed"), 1);
    EXPECT_FALSE(eng::platform().quit_requested());
    finger.key(eng::Key::escape);  // rated: the back key now quits at once
    EXPECT_TRUE(eng::platform().quit_requested());
}

TEST_F(MenuTest, TheRatingQuestionQuitsOnNoAndPromptsOnYes) {
    r.store().set_int("language_selected", 1);
    open_menu();
    auto* menu = w.find_object_of_type<main_menu_controller>();
    ASSERT_NE(menu, nullptr);
    // The question is switched on by hand, so the test covers its answers and not the way the menu
    // gets to it.
    at("Canvas/WantToRate")->set_active(true);
    // An unknown answer must change nothing, so the question stays open for the button presses
    // that follow.
    menu->yes_or_no(7);  // no such answer
    EXPECT_TRUE(showing("Canvas/WantToRate"));
    press("Canvas/WantToRate/Window/YesButton");
    EXPECT_FALSE(showing("Canvas/WantToRate"));
    EXPECT_TRUE(showing(rate_prompt));
    EXPECT_FALSE(eng::platform().quit_requested());
    // Yes has closed the question, so it is shown again before No is tried.
    at("Canvas/WantToRate")->set_active(true);
    press("Canvas/WantToRate/Window/NoButton");
    EXPECT_TRUE(eng::platform().quit_requested());
}

// ---------------------------------------------------------------- banners

TEST_F(MenuTest, TheBannerIsAskedForAgainTwoSecondsAfterOpening) {
    r.store().set_int("language_selected", 1);
    // Stands in for the advertising object: it carries the tag and records what it is sent. It is
    // made and probed before the load, so that messages from the menu's first frame are caught,
    // and it is kept across the load, which would otherwise remove it.
    eng::GameObject& ads = w.create_object("Ads");
    ads.set_tag(eng::Name("ads_obj"));
    test::Sent probe = test::sent_to(messages, ads);
    w.dont_destroy_on_load(ads);
    read_date::dev_release = true;
    ASSERT_TRUE(r.load("main_menu"));
    r.step();
    // The whole list is compared: after the first frame the banner has been hidden and not yet
    // asked for.
    EXPECT_EQ(probe.texts(), std::vector<std::string>{"hide_banner"});
    // A little over the two seconds, so that rounding in the frame times cannot leave the wait
    // just short. The count of 1 below also rules out repeated requests.
    r.step_seconds(2.1);
    EXPECT_EQ(probe.count("show_banner(vidnet)"), 1);
}
