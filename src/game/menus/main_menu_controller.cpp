/*
 * Runs the main menu as a set of panels switched on and off, with the player's choices kept in the
 * store and in run-wide state. start() loads the stored values, then picks the first panel: a
 * pending weapon or mission selection, the language panel on a first run, or the main panel. The
 * way into a mission leads from a campaign page to a level button, which records the level, then
 * to weapon selection and on to play_game(), which hands the mission scene to the loading panel.
 * Panel references may be null, since the menu helpers skip those.
 */
#include "game/menus/main_menu_controller.h"

#include <algorithm>
#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/common/links.h"
#include "game/common/messages.h"
#include "game/common/mission_numbers.h"
#include "game/menus/menu_common.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/state/game_data.h"
#include "game/state/read_date.h"
#include "game/state/stored_keys.h"
#include "game/common/run_state.h"

int main_menu_controller::mission_no = 0;

// A static keeps its value when the component is destroyed, so this reset is what brings back the
// first campaign.
static void reset_main_menu_controller_statics() {
    main_menu_controller::mission_no = 0;
}
MM_STATICS(reset_main_menu_controller_statics)

void main_menu_controller::describe(eng::Describe<main_menu_controller>& d) {
    d.field("main_menu_panel", &main_menu_controller::main_menu_panel);
    d.field("setting_menu_panel", &main_menu_controller::setting_menu_panel);
    d.field("controls_panel", &main_menu_controller::controls_panel);
    d.field("accessibility_panel", &main_menu_controller::accessibility_panel);
    d.field("level_selection_panel", &main_menu_controller::level_selection_panel);
    d.field("character_Selection", &main_menu_controller::character_Selection);
    d.field("store_penel_play", &main_menu_controller::store_penel_play);
    d.field("nec_panel", &main_menu_controller::nec_panel);
    d.field("languages_panel", &main_menu_controller::languages_panel);
    d.field("loading_panel", &main_menu_controller::loading_panel);
    d.field("rate_us_panel", &main_menu_controller::rate_us_panel);
    d.field("want_to_rate", &main_menu_controller::want_to_rate);
    d.field("anim", &main_menu_controller::anim);
    d.field("settings_music_btn", &main_menu_controller::settings_music_btn);
    d.field("settings_sound_btn", &main_menu_controller::settings_sound_btn);
    d.field("header_player_sprites", &main_menu_controller::header_player_sprites);
    d.field("campaign_pages", &main_menu_controller::campaign_pages);
    d.method<&main_menu_controller::play_btn_presssed>("play_btn_presssed");
    d.method<&main_menu_controller::setting_btn_pressed>("setting_btn_pressed");
    d.method<&main_menu_controller::level_btn_pressed>("level_btn_pressed");
    d.method<&main_menu_controller::campaign_btn_pressed>("campaign_btn_pressed");
    d.method<&main_menu_controller::play_the_game>("play_the_game");
    d.method<&main_menu_controller::play_game>("play_game");
    d.method<&main_menu_controller::back_of_level_selection_pressed>("back_of_level_selection_pressed");
    d.method<&main_menu_controller::back_of_setting_pressed>("back_of_setting_pressed");
    d.method<&main_menu_controller::controls_pressed>("controls_pressed");
    d.method<&main_menu_controller::back_of_controls_pressed>("back_of_controls_pressed");
    d.method<&main_menu_controller::accessibility_pressed>("accessibility_pressed");
    d.method<&main_menu_controller::back_of_accessibility_pressed>("back_of_accessibility_pressed");
    d.method<&main_menu_controller::music_clicked_on>("music_clicked_on");
    d.method<&main_menu_controller::music_clicked_off>("music_clicked_off");
    d.method<&main_menu_controller::sound_clicked_on>("sound_clicked_on");
    d.method<&main_menu_controller::sound_clicked_off>("sound_clicked_off");
    d.method<&main_menu_controller::store_open>("store_open");
    d.method<&main_menu_controller::nec_open>("nec_open");
    d.method<&main_menu_controller::language_change>("language_change");
    d.method<&main_menu_controller::language_selection_panel>("language_selection_panel");
    d.method<&main_menu_controller::share_game>("share_game");
    d.method<&main_menu_controller::privacy>("privacy");
    d.method<&main_menu_controller::rate_us_btn_pressed>("rate_us_btn_pressed");
    d.method<&main_menu_controller::open_more_games>("open_more_games");
    d.method<&main_menu_controller::open_more_games_1>("open_more_games_1");
    d.method<&main_menu_controller::exit>("exit");
    d.method<&main_menu_controller::exit_rate>("exit_rate");
    d.method<&main_menu_controller::show_pop_up>("show_pop_up");
    d.method<&main_menu_controller::quit>("quit");
    d.method<&main_menu_controller::yes_or_no>("yes_or_no");
    d.method<&main_menu_controller::Fb_open>("Fb_open");
    d.method<&main_menu_controller::show_ads>("show_ads");
    // Registered under the message name because open_first_panel() calls it later through
    // invoke(), which finds it by that name.
    d.method<&main_menu_controller::Show_Banner>(msg::Show_Banner);
    d.method<&main_menu_controller::Hide_Banner>("Hide_Banner");
}
// The registered name differs from the class name; the warning logged in campaign_btn_pressed()
// uses the registered one.
MM_COMPONENT_NAMED(main_menu_controller, "main_menu_1")

// ---------------------------------------------------------------- opening

void main_menu_controller::awake() {
    // Leaving a mission for the menu ends it. The menus use no 2D physics, so
    // there is no 2D gravity to switch off.
    game_data::is_game_end = false;
}

// The order matters: the volumes are loaded before the sound buttons read them, and the unlocked
// levels are in the store before a mission page may open.
void main_menu_controller::start() {
    ads_obj = menu::tagged("ads_obj");
    run::is_home_loading = false;
    load_volumes();
    show_sound_buttons();
    levels_unlocked = keys::get_or_write(eng::store(), keys::levels_unlocked);
    open_first_panel();
    eng::platform().set_keep_awake(true);
    eng::platform().set_orientation(eng::Orientation::landscape_left);
    // This comes last because only active displays are reached, so the first panel must already be
    // open and the defaults stored.
    menu::refresh_value_displays();
}

// On a first run both volumes are stored as 0.5, so the volume sliders, which use the same keys,
// find the same value. The copies in SoundAndMenuSettings are the ones show_sound_buttons() reads.
void main_menu_controller::load_volumes() {
    eng::Store& s = eng::store();
    constexpr float first_volume = 0.5f;
    SoundAndMenuSettings::music_volume = keys::get_or_write(s, keys::music_value, first_volume);
    SoundAndMenuSettings::sound_volume = keys::get_or_write(s, keys::sound_value, first_volume);
}

void main_menu_controller::show_sound_buttons() {
    // The on/off marks start as the stored volumes say; silence counts as off.
    isMusicMute = SoundAndMenuSettings::music_volume == 0.0f;
    // An exact comparison is enough, since set_sound() stores exactly 0 for off.
    isSoundMute = SoundAndMenuSettings::sound_volume == 0.0f;
    menu::hide_all(settings_music_btn);
    // Both marks are hidden before one is shown, so they cannot appear together. A stored 0.5
    // shows entry 0, a stored 0 shows entry 1.
    menu::show(menu::entry(settings_music_btn, isMusicMute ? 1 : 0));
    menu::hide_all(settings_sound_btn);
    menu::show(menu::entry(settings_sound_btn, isSoundMute ? 1 : 0));
}

// The cases are tried in order and the first match wins: weapon selection, mission selection, then
// the choice between the language panel and the main panel.
void main_menu_controller::open_first_panel() {
    if (SoundAndMenuSettings::make_weapon_selection) {
        // The request is used up here, so the next time the menu starts it does not open weapon
        // selection again.
        SoundAndMenuSettings::make_weapon_selection = false;
        menu::hide(main_menu_panel);
        menu::show(character_Selection);
        Hide_Banner();
        Show_Banner();
        return;
    }
    if (SoundAndMenuSettings::make_level_selection) {
        SoundAndMenuSettings::make_level_selection = false;
        menu::hide(main_menu_panel);
        open_mission_selection();
        Hide_Banner();
        Show_Banner();
        return;
    }
    eng::Store& s = eng::store();
    // An excluded device goes straight to the main panel even with no language stored;
    // ignore_country turns that exception off.
    const bool excluded = keys::get(s, keys::which_country) == menu::excluded_country && !ignore_country;
    if (excluded || keys::has(s, keys::language_selected)) {
        menu::show(main_menu_panel);
        menu::hide(languages_panel);
    } else {
        // Stored as soon as the panel opens, not when a language is picked, so the panel opens by
        // itself only once. A pick in language_selection_panel() overwrites the 1.
        keys::set(s, keys::language_selected, 1);
        menu::show(languages_panel);
        menu::hide(main_menu_panel);
    }
    Hide_Banner();
    // The call is delayed by banner_delay here, whereas the two selection branches above show the
    // banner at once.
    invoke(msg::Show_Banner, banner_delay);
}

void main_menu_controller::update() {
    const eng::Input& in = eng::input();
    // Either key is enough, and a frame with neither ends here. At most one way back is taken per
    // frame, so a single press cannot leave two panels.
    if (!in.key_down(eng::Key::escape) && !in.key_down(eng::Key::pad_b)) return;
    // Escape (or a controller's B) is the back key: out of the controls list or the accessibility
    // choices to the settings, else the leave question.
    if (controls_panel && controls_panel->active_self()) back_of_controls_pressed();
    else if (accessibility_panel && accessibility_panel->active_self()) back_of_accessibility_pressed();
    else exit_rate();
}

// ---------------------------------------------------------------- navigation

void main_menu_controller::hide_anim() { menu::hide_all(anim); }

void main_menu_controller::play_btn_presssed() {
    Show_Banner();
    menu::hide(main_menu_panel);
    open_mission_selection();
    menu::click();
    hide_anim();
}

void main_menu_controller::open_mission_selection() {
    // The page is chosen before the panel shows, so its buttons read the campaign when they are enabled.
    const int newest = missions::newest_campaign(keys::get(eng::store(), keys::levels_unlocked, 1));
    show_campaign_page(newest);
    menu::show(level_selection_panel);
}

void main_menu_controller::show_campaign_page(int campaign) {
    const int pages = static_cast<int>(campaign_pages.size());
    // Two pages and campaign 5 give page 1; a negative campaign gives page 0. The test for no
    // pages is needed because std::clamp requires its lower bound not to exceed the upper, and 0
    // pages would make the upper bound -1.
    mission_no = pages > 0 ? std::clamp(campaign, 0, pages - 1) : 0;
    for (int c = 0; c < pages; ++c)
        if (c != mission_no) menu::hide(menu::entry(campaign_pages, c));
    // With no pages at all, entry() returns a null reference and nothing is shown.
    menu::show(menu::entry(campaign_pages, mission_no));
}

// Unlike show_campaign_page(), which clamps, a button with a number outside the pages is turned
// down with a warning, so a wrongly set button does not quietly open another campaign.
void main_menu_controller::campaign_btn_pressed(int campaign) {
    if (campaign < 0 || campaign >= static_cast<int>(campaign_pages.size())) {
        eng::log_warning("main_menu_1: there is no campaign " + std::to_string(campaign) + " to show");
        return;
    }
    // A locked campaign leaves the page as it is and makes no click sound.
    if (!missions::campaign_open(campaign, keys::get(eng::store(), keys::levels_unlocked, 1))) return;
    // Pressing the button of the page already on screen skips the switch and only clicks. The
    // second test covers a page that is the current one by number but is not showing.
    if (campaign != mission_no || !menu::is_showing(menu::entry(campaign_pages, campaign))) {
        // Hidden first, so the page reads the new campaign when it is enabled again.
        menu::hide(menu::entry(campaign_pages, campaign));
        show_campaign_page(campaign);
    }
    menu::click();
}

void main_menu_controller::setting_btn_pressed() {
    menu::hide(main_menu_panel);
    menu::show(setting_menu_panel);
    menu::click();
    hide_anim();
}

void main_menu_controller::level_btn_pressed(int level_no_pressed) {
    level_no = level_no_pressed;
    // The run-wide copy does not belong to this component, so it outlasts the menu; the member
    // goes with the component.
    run::level_no = level_no_pressed;
    play_the_game();
    menu::click();
}

// No scene is loaded here in spite of the name: this step only moves from mission selection to
// weapon selection, and play_game() starts the load.
void main_menu_controller::play_the_game() {
    menu::hide(level_selection_panel);
    menu::show(character_Selection);
    menu::click();
}

void main_menu_controller::play_game() {
    // The panel is shown before the message is sent, because enabling loading_text clears its
    // loaded flag, and load() would skip its loop if that flag were still set.
    menu::show(loading_panel);
    if (eng::GameObject* loading = loading_panel.get()) loading->send_message(msg::start_loading, menu::mission_scene);
}

void main_menu_controller::back_of_level_selection_pressed() {
    menu::hide(level_selection_panel);
    menu::show(main_menu_panel);
    menu::back_sound();
}

// The controls list and the accessibility choices both replace the settings panel and return to
// it, and the back key in update() uses the same return methods as the buttons.
void main_menu_controller::controls_pressed() {
    menu::hide(setting_menu_panel);
    menu::show(controls_panel);
    menu::click();
}

void main_menu_controller::back_of_controls_pressed() {
    menu::hide(controls_panel);
    menu::show(setting_menu_panel);
    menu::back_sound();
}

void main_menu_controller::accessibility_pressed() {
    menu::hide(setting_menu_panel);
    menu::show(accessibility_panel);
    menu::click();
}

void main_menu_controller::back_of_accessibility_pressed() {
    menu::hide(accessibility_panel);
    menu::show(setting_menu_panel);
    menu::back_sound();
}

void main_menu_controller::back_of_setting_pressed() {
    menu::hide(setting_menu_panel);
    menu::show(main_menu_panel);
    menu::back_sound();
}

// Opened from the settings, for example, the store gets setting_menu_panel as its way back and
// only that panel is hidden; openers that are not on screen are skipped. More than one visible
// opener would mean one message for each.
void main_menu_controller::open_over(const eng::ObjectRef& panel, const char* receiver_tag,
                            const std::vector<eng::ObjectRef>& openers) {
    // The panel goes first because to_tagged() reaches only active objects, so a receiver inside
    // the panel must already be switched on.
    menu::show(panel);
    for (const eng::ObjectRef& opener : openers) {
        if (!menu::is_showing(opener)) continue;
        menu::to_tagged(receiver_tag, msg::set_prev_panel, opener);
        menu::hide(opener);
    }
    menu::click();
}

void main_menu_controller::store_open() {
    // The notice panel is among the openers here and the store is among those of nec_open(), so
    // either can be opened from the other and lead back. A panel missing from the list stays on
    // screen underneath.
    open_over(store_penel_play, "store",
              {main_menu_panel, setting_menu_panel, level_selection_panel, character_Selection, nec_panel});
}

void main_menu_controller::nec_open() {
    open_over(nec_panel, "nec",
              {main_menu_panel, setting_menu_panel, level_selection_panel, character_Selection, store_penel_play});
}

void main_menu_controller::language_change() {
    menu::show(languages_panel);
    menu::hide(main_menu_panel);
    menu::click();
}

void main_menu_controller::language_selection_panel(int lang_id) {
    // The id itself does not matter to open_first_panel(), which only checks that the key exists.
    keys::set(eng::store(), keys::language_selected, lang_id);
    menu::hide(languages_panel);
    menu::show(main_menu_panel);
    menu::click();
}

// ---------------------------------------------------------------- sound settings

void main_menu_controller::set_music(bool on) {
    menu::click();
    isMusicMute = !on;
    // The store and the running volume are set together, so the value load_volumes() reads next
    // time matches what is in use now. Off does not remember the earlier level: from 0.5, off and
    // then on ends at 1.
    keys::set(eng::store(), keys::music_value, on ? 1.0f : 0.0f);
    SoundAndMenuSettings::music_volume = on ? 1.0f : 0.0f;
    menu::hide_all(settings_music_btn);
    menu::show(menu::entry(settings_music_btn, on ? 0 : 1));
}

void main_menu_controller::set_sound(bool on) {
    menu::click();
    isSoundMute = !on;
    // This uses the same key as the sound slider, so the switch and the slider overwrite each
    // other's value and the last one used counts.
    keys::set(eng::store(), keys::sound_value, on ? 1.0f : 0.0f);
    SoundAndMenuSettings::sound_volume = on ? 1.0f : 0.0f;
    menu::hide_all(settings_sound_btn);
    menu::show(menu::entry(settings_sound_btn, on ? 0 : 1));
}

// On is not guarded, so pressing it at a volume of 0.3 raises the volume to 1.
void main_menu_controller::music_clicked_on() { set_music(true); }
void main_menu_controller::music_clicked_off() {
    // A repeated off does nothing: no click, no write to the store.
    if (!isMusicMute) set_music(false);
}
void main_menu_controller::sound_clicked_on() { set_sound(true); }
void main_menu_controller::sound_clicked_off() {
    if (!isSoundMute) set_sound(false);
}

// ---------------------------------------------------------------- links, exit, banners

void main_menu_controller::share_game() {
    // Sharing is offered to Android alone, but the click sounds on every platform.
    if (eng::platform().runtime_platform() == eng::RuntimePlatform::android)
        eng::platform().share_text(links::share_text());
    menu::click();
}

void main_menu_controller::privacy() {
    menu::open_link(links::privacy_link, "privacy");
    menu::click();
}

// The player counts as having rated only once the store page was really opened.
void main_menu_controller::rate_us_btn_pressed() {
    // The stored 1 also makes exit_rate() quit without asking again.
    if (menu::open_link(links::rate_us_link, "rate")) keys::set(eng::store(), keys::rate_us_pressed, 1);
    menu::click();
}

void main_menu_controller::open_more_games() {
    menu::open_link(links::more_games_link, "more games");
    menu::click();
}

void main_menu_controller::open_more_games_1() {
    menu::open_link(links::more_games_link1, "more games");
    menu::click();
}

// Shows the rating panel whatever the stored progress or rating, while exit_rate() checks both
// first.
void main_menu_controller::exit() {
    menu::show(rate_us_panel);
    menu::click();
}

void main_menu_controller::exit_rate() {
    eng::Store& s = eng::store();
    // The question is put only to players who have not rated and have at least 3 levels unlocked.
    // With 2 unlocked the game quits at once; with 3 and no rating the panel opens.
    if (keys::get(s, keys::rate_us_pressed) != 0 || keys::get(s, keys::levels_unlocked) < 3) {
        quit();
        return;
    }
    menu::show(rate_us_panel);
}

void main_menu_controller::show_pop_up() { menu::show(rate_us_panel); }

void main_menu_controller::quit() { eng::platform().request_quit(); }

// Answer 0 quits and answer 1 leads on to the rating panel; any other number changes nothing and
// leaves the question open.
void main_menu_controller::yes_or_no(int temp) {
    if (temp == 0) {
        menu::hide(want_to_rate);
        quit();
    } else if (temp == 1) {
        menu::hide(want_to_rate);
        menu::show(rate_us_panel);
    }
}

void main_menu_controller::Show_Banner() {
    // ads_obj stays null when start() finds no object with the tag, and then both banner calls do
    // nothing.
    if (ads_obj && read_date::dev_release) ads_obj->send_message(msg::show_banner, "vidnet");
}

void main_menu_controller::Hide_Banner() {
    // Hiding does not depend on dev_release, so a banner can be taken down whatever that switch
    // says.
    if (ads_obj) ads_obj->send_message(msg::hide_banner);
}
