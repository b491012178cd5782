// The main menu's controller: switches its panels (main, settings, mission
// selection, weapon selection, store, notice, languages, loading, exit prompts),
// writes the menu's first-use defaults, picks the panel that opens first and
// holds the sound settings. The back key leads to exit_rate().
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "game/common/run_state.h"

namespace eng {
template <class T>
class Describe;
}

class main_menu_controller : public eng::Component {
public:
    static void describe(eng::Describe<main_menu_controller>& d);
    void awake() override;
    void start() override;
    void update() override;

    // Buttons.
    void play_btn_presssed();
    void setting_btn_pressed();
    void level_btn_pressed(int level_no_pressed);
    // A campaign button: shows that campaign's page of missions, when the campaign is open.
    void campaign_btn_pressed(int campaign);
    void play_the_game();
    void play_game();
    void back_of_level_selection_pressed();
    void back_of_setting_pressed();
    void music_clicked_on();
    void music_clicked_off();
    void sound_clicked_on();
    void sound_clicked_off();
    void store_open();
    void nec_open();
    void language_change();
    void language_selection_panel(int lang_id);
    void share_game();
    void privacy();
    void rate_us_btn_pressed();
    void open_more_games();
    void open_more_games_1();
    void exit();
    void exit_rate();
    // The settings page's list of the desktop's keys and mouse buttons, and its way back.
    void controls_pressed();
    void back_of_controls_pressed();
    // The settings page's accessibility choices, and their way back.
    void accessibility_pressed();
    void back_of_accessibility_pressed();
    void show_pop_up();
    void quit();
    void yes_or_no(int temp);
    void Fb_open() {}
    void show_ads() {}
    void Show_Banner();
    void Hide_Banner();

    eng::ObjectRef main_menu_panel;
    eng::ObjectRef setting_menu_panel;
    eng::ObjectRef controls_panel;
    eng::ObjectRef accessibility_panel;
    eng::ObjectRef level_selection_panel;
    eng::ObjectRef character_Selection;
    eng::ObjectRef store_penel_play;
    eng::ObjectRef nec_panel;
    eng::ObjectRef languages_panel;
    eng::ObjectRef loading_panel;
    eng::ObjectRef rate_us_panel;
    eng::ObjectRef want_to_rate;
    std::vector<eng::ObjectRef> anim;
    std::vector<eng::ObjectRef> settings_music_btn;  // 0: on, 1: off
    std::vector<eng::ObjectRef> settings_sound_btn;
    std::vector<eng::AssetId> header_player_sprites;
    std::vector<eng::ObjectRef> campaign_pages;  // the mission list of each campaign, 0 and 1

    eng::ObjectRef ads_obj;
    int level_no = 0;
    int levels_unlocked = 1;
    bool isMusicMute = false;
    bool isSoundMute = false;

    // When set, the country check never excludes the device.
    static inline bool& ignore_country = run::ignore_country;  // run-wide, in common/run_state.h
    // The campaign whose mission page is on show; set whenever a page is shown.
    static int mission_no;

    static constexpr double banner_delay = 2.0;

private:
    void load_volumes();
    void show_sound_buttons();
    void open_first_panel();
    // Shows the mission selection on the page of the player's newest mission.
    void open_mission_selection();
    void show_campaign_page(int campaign);
    // Shows `panel` and tells the receiver tagged `receiver_tag` which of `openers` to return to.
    void open_over(const eng::ObjectRef& panel, const char* receiver_tag, const std::vector<eng::ObjectRef>& openers);
    void hide_anim();
    void set_music(bool on);
    void set_sound(bool on);
};
