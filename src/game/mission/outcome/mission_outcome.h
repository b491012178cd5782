// The mission's end on the HUD object, beside the HUD: the end report turned
// into the success or failure panel, the reward and what a first win unlocks,
// doubling, the rate and share prompts, the end interstitial and the end-panel buttons.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class Text;
}  // namespace eng
class GameManager;
class InGameGUI;

class mission_outcome : public eng::Component {
public:
    static void describe(eng::Describe<mission_outcome>& d);
    void start() override;

    // ---- the end report ----
    void Mission_Success();
    void game_is_ended(bool status);
    void make_game_end_mode();
    void calculate_scores();
    void show_ads();

    // ---- doubling and the prompts ----
    void reward_video_add_coins();
    void success_effect_completed();
    void oprn_rate_check();
    void check_is_heyzap_avail();
    void share_add_coins();
    void rate_us_check_pref_yes();
    void rate_us_check_pref_no();
    void share_game();
    void simple_share();
    void share_close_btn();
    void rate_us_close_btn();  // the rate prompt's "CLOSE": the player may leave it unanswered
    void ok_pressed_doubled();
    void ok_pressed_share_added_coins();

    // ---- end-panel buttons ----
    void next_button_pressed();
    void buy_button_pressed();
    void upgrade_button_pressed();

    // The failure panel is up (leaving for home then opens the weapon selection).
    bool failure_shown() const;

    // ---- scene references: the end panels and their texts ----
    eng::ObjectRef level_success_panel, level_fail_panel, doubled_panel, rate_us_check, rate_us_panel,
        share_us_panel, share_added_coins;
    eng::Ref<eng::Text> game_end_total_coins, double_coins_text, game_end_enimies_killed_count;

    // ---- runtime ----
    int level_no = 0;
    bool is_game_ended = false;
    bool game_status = false;  // true: won
    int soldier_killed = 0, infantry_units_killed = 0, heli_destroyed = 0;
    int total_coins = 0;  // this mission's reward, not the balance
    bool reward_doubled = false;
    bool rate_once = false;
    bool should_show_rate_us = false;

    static int rate_us_iterator;
    static int ads_counter;

    static constexpr double end_mode_delay = 1.0;

private:
    // The HUD beside this component: its controls, pause panel, store and loading screen.
    InGameGUI* hud();
    // One of the HUD's scene references the end shares with it; empty without the HUD.
    const eng::ObjectRef& hud_object(eng::ObjectRef InGameGUI::*which);
    void pay_won_mission();
    void show_lost_mission();
    eng::Routine end_mode_after_delay();

    eng::Ref<InGameGUI> hud_;
    eng::Ref<GameManager> manager_;
};
