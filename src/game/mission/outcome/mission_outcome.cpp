/*
 * Takes a mission from its end report to the way out: it settles the coins, shows the success or
 * failure panel and serves their buttons. game_is_ended is the entry; its first call runs
 * calculate_scores, which pays a win or freezes time on a loss, and schedules the HUD's end mode.
 * The member total_coins is this mission's reward, while the player's balance sits in the store
 * under keys::total_coins. Doubling and sharing raise both, so they build on a reward already
 * worked out.
 */
#include "game/mission/outcome/mission_outcome.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/outcome/ads_requests.h"
#include "game/mission/outcome/hud_widgets.h"
#include "game/mission/outcome/mission_reward.h"
#include "game/mission/outcome/other_parts.h"
#include "game/mission/outcome/scene_exit.h"
#include "game/mission/outcome/share.h"
#include "game/state/show_values.h"
#include "game/state/game_data.h"
#include "game/state/read_date.h"
#include "game/state/stored_keys.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

using hud::click;
using hud::set_shown;
using hud::set_text;

// Static, so the count runs on from one mission's instance to the next.
int mission_outcome::rate_us_iterator = 1;
int mission_outcome::ads_counter = 0;

void mission_outcome::start() {
    // A copy of the shared number; next_button_pressed raises both to keep them equal.
    level_no = run::level_no;
    hud_ = eng::Ref<InGameGUI>(get_component<InGameGUI>());
    manager_ = eng::Ref<GameManager>(get_component<GameManager>());
    if (!hud_) eng::log_warning("mission_outcome: no InGameGUI on its object; the end leaves the controls as they are");
}

InGameGUI* mission_outcome::hud() { return hud_.get(); }

// Callers name the HUD field they want by member pointer. Without a HUD they get a shared empty
// reference, static so that it outlives the call.
const eng::ObjectRef& mission_outcome::hud_object(eng::ObjectRef InGameGUI::*which) {
    static const eng::ObjectRef none;
    InGameGUI* gui = hud();
    return gui ? gui->*which : none;
}

bool mission_outcome::failure_shown() const { return level_fail_panel && level_fail_panel->active_self(); }

// ---------------------------------------------------------------- the end report

void mission_outcome::Mission_Success() {
    // The win is only passed on here; the reward waits for game_is_ended.
    if (GameManager* manager = manager_.get()) manager->player_won();
    else eng::log_warning("mission_outcome: no GameManager on its object; the win is not reported");
}

void mission_outcome::game_is_ended(bool status) {
    // This line and the next run on repeated reports too; the rest is guarded below.
    keys::set(eng::store(), keys::playing_first_time, 0);
    game_data::is_game_end = true;
    if (is_game_ended) return;
    // Set before the scoring, so a repeated report cannot pay the mission twice.
    is_game_ended = true;
    game_status = status || hud_sources::is_survival_mission();  // a survival mission always counts as won
    calculate_scores();
    // The scores and the panel are up already; the HUD's mode follows after the delay.
    start_routine(end_mode_after_delay());
    set_shown(hud_object(&InGameGUI::adv_obj), true);
}

// Real time: after a loss the game's time stands still behind the failure panel.
eng::Routine mission_outcome::end_mode_after_delay() {
    co_await eng::wait_realtime(end_mode_delay);
    make_game_end_mode();
}

void mission_outcome::make_game_end_mode() {
    if (InGameGUI* gui = hud()) gui->Mode = 2;
}

// Needs game_status to be set beforehand, as it chooses between the payout and the failure panel.
void mission_outcome::calculate_scores() {
    if (InGameGUI* gui = hud()) {
        gui->set_ambience_muted(true);
        hud_ads::show_banner(gui->ads_obj, "fb");
        gui->disable_para_objs();
    }
    soldier_killed = run::soldier_killed;
    infantry_units_killed = run::humvee_destroyed;
    heli_destroyed = run::heli_destroyed;
    // The price is drawn at random for each scoring, so equal kills can earn different rewards.
    const int soldier_price = eng::random_range(outcome::soldier_price_min, outcome::soldier_price_end);
    set_text(game_end_enimies_killed_count, std::to_string(soldier_killed));
    total_coins = outcome::kill_reward(infantry_units_killed, soldier_killed, heli_destroyed, soldier_price);
    if (game_status) pay_won_mission();
    else show_lost_mission();
    // Comes after the payout, so the values are refreshed with the new balance in the store.
    show_values::refresh_all();
    show_ads();
}

void mission_outcome::pay_won_mission() {
    eng::Store& s = eng::store();
    // 1 is the fallback for a store that has no count yet.
    const outcome::FirstWin win = outcome::first_win(level_no, keys::get(s, keys::levels_unlocked, 1));
    if (win.newest) {
        // The reward is added to itself, so 300 becomes 600 before it is paid and shown.
        total_coins = outcome::add_coins(total_coins, total_coins);
        if (win.releases_ads) {
            keys::set(s, keys::dev_rel, 1);
            // hud_ads::show_banner reads this flag and not the stored one, so both are set. The
            // banner request in calculate_scores came earlier and did not see the change.
            read_date::dev_release = true;
        }
        if (win.extra_air_strikes > 0) {
            const int stock = keys::get(s, keys::air_strike_count);
            keys::set(s, keys::air_strike_count, outcome::add_coins(stock, win.extra_air_strikes));
        }
        // Written only for the newest level; winning an older one again leaves the count alone.
        keys::set(s, keys::levels_unlocked, win.levels_unlocked);
    }
    // total_coins is final by now, so the balance grows by the same amount the panel shows.
    keys::set(s, keys::total_coins, outcome::add_coins(keys::get(s, keys::total_coins), total_coins));
    common::send_to_first_tagged(tags::interactive_sound, msg::play_mission_accomplished);
    set_shown(hud_object(&InGameGUI::pause_panel), false);
    set_shown(level_success_panel, true);
    set_text(game_end_total_coins, std::to_string(total_coins));
}

void mission_outcome::show_lost_mission() {
    // Stops game time; next_button_pressed and upgrade_button_pressed set it back to 1.
    eng::set_time_scale(0.0f);
    set_shown(hud_object(&InGameGUI::pause_panel), false);
    set_shown(level_fail_panel, true);
}

void mission_outcome::show_ads() {
    // Counts requests that were sent, not ads that were seen.
    if (hud_ads::request_end_interstitial(hud_object(&InGameGUI::ads_obj))) ++ads_counter;
}

// ---------------------------------------------------------------- doubling and the prompts

void mission_outcome::reward_video_add_coins() {
    // Before the end the reward is not worked out, and after a loss none was paid, so there is
    // nothing to double.
    if (!is_game_ended || !game_status) {
        eng::log_warning("mission_outcome: a reward video paid out without a won mission; nothing is paid");
        return;
    }
    if (reward_doubled) {
        eng::log_info("mission_outcome: this mission's reward was doubled already; nothing more is paid");
        return;
    }
    // Set before paying, so a second call stops at the check above.
    reward_doubled = true;
    eng::Store& s = eng::store();
    // The reward is in the balance once already, so adding it once more makes it double: 300 paid
    // at the win and 300 now.
    keys::set(s, keys::total_coins, outcome::add_coins(keys::get(s, keys::total_coins), total_coins));
    set_shown(doubled_panel, true);
    // Must follow the payment: doubled first, a reward of 300 would add 600 to the 300 already
    // paid.
    total_coins = outcome::add_coins(total_coins, total_coins);
    set_text(double_coins_text, std::to_string(total_coins));
    set_text(game_end_total_coins, std::to_string(total_coins));
    show_values::refresh_all();
}

void mission_outcome::success_effect_completed() { check_is_heyzap_avail(); }

void mission_outcome::oprn_rate_check() {
    // Asks at most once per instance; a yes leads on to check_is_heyzap_avail.
    if (rate_once) return;
    set_shown(rate_us_check, true);
    rate_once = true;
}

// Chooses one prompt at most: rating on even levels until rate_us_pressed is stored, otherwise
// sharing on some passes.
void mission_outcome::check_is_heyzap_avail() {
    const eng::Store& s = eng::store();
    const bool even_unrated = level_no % 2 == 0 && keys::get(s, keys::rate_us_pressed) == 0;
    if (even_unrated) {
        should_show_rate_us = true;
        set_shown(rate_us_panel, true);
        return;
    }
    // Tested before the count goes up. From 1, the passes that get here see 1, 2, 3, 4, 5, so the
    // second and fifth offer sharing, until share_us_propmt is stored. Passes that show the rating
    // panel are not counted.
    const bool offer_share = keys::get(s, keys::share_us_propmt) == 0 && rate_us_iterator % 3 == 2;
    ++rate_us_iterator;
    set_shown(rate_us_panel, false);
    if (offer_share) should_show_rate_us = false;
    set_shown(share_us_panel, offer_share);
}

void mission_outcome::rate_us_check_pref_yes() {
    check_is_heyzap_avail();
    set_shown(rate_us_check, false);
}

void mission_outcome::rate_us_check_pref_no() { set_shown(rate_us_check, false); }

void mission_outcome::share_add_coins() {
    eng::Store& s = eng::store();
    keys::set(s, keys::total_coins, outcome::add_coins(keys::get(s, keys::total_coins), outcome::share_reward));
    // The mission's figure rises with the balance, so the label shows the share reward too.
    total_coins = outcome::add_coins(total_coins, outcome::share_reward);
    set_text(game_end_total_coins, std::to_string(total_coins));
    show_values::refresh_all();
}

void mission_outcome::share_game() {
    // Stored first, so later checks no longer offer sharing.
    keys::set(eng::store(), keys::share_us_propmt, 1);
    simple_share();
    share_add_coins();
    set_shown(share_added_coins, true);
}

void mission_outcome::simple_share() {
    if (Share* share = Share::in_scene()) share->share_game();
    else eng::log_warning("mission_outcome: the scene has no Share component; nothing is shared");
}

void mission_outcome::share_close_btn() { set_shown(share_us_panel, false); }
void mission_outcome::rate_us_close_btn() { set_shown(rate_us_panel, false); }
void mission_outcome::ok_pressed_doubled() { set_shown(doubled_panel, false); }
void mission_outcome::ok_pressed_share_added_coins() { set_shown(share_added_coins, false); }

// ---------------------------------------------------------------- end-panel buttons

void mission_outcome::next_button_pressed() {
    run::is_home_loading = true;
    keys::set(eng::store(), keys::playing_first_time, 0);
    // Lifts the freeze of a lost mission before the menu is loaded.
    eng::set_time_scale(1.0f);
    ++level_no;
    // The next instance copies this number in its start.
    ++run::level_no;
    game_data::is_game_end = false;
    click();
    // The two exits to the menu differ in this flag: level selection here, character selection in
    // upgrade_button_pressed.
    SoundAndMenuSettings::make_level_selection = true;
    scene_exit::load(hud_object(&InGameGUI::loading_obj), "main_menu");
}

// Unlike the next and upgrade buttons this one stays in the scene, so time scale and is_game_end
// are left as they are.
void mission_outcome::buy_button_pressed() {
    set_shown(hud_object(&InGameGUI::adv_obj), false);
    const eng::ObjectRef& store_panel = hud_object(&InGameGUI::store_panel);
    set_shown(store_panel, true);
    if (store_panel) store_panel->send_message(msg::set_prev_panel, level_fail_panel);
    click();
}

void mission_outcome::upgrade_button_pressed() {
    click();
    eng::set_time_scale(1.0f);
    game_data::is_game_end = false;
    SoundAndMenuSettings::make_character_selection = true;
    scene_exit::load(hud_object(&InGameGUI::loading_obj), "main_menu");
}

// Members are registered under string names, so renaming one in C++ does not change the name that
// messages use.
void mission_outcome::describe(eng::Describe<mission_outcome>& d) {
    d.field("level_success_panel", &mission_outcome::level_success_panel);
    d.field("level_fail_panel", &mission_outcome::level_fail_panel);
    d.field("doubled_panel", &mission_outcome::doubled_panel);
    d.field("rate_us_check", &mission_outcome::rate_us_check);
    d.field("rate_us_panel", &mission_outcome::rate_us_panel);
    d.field("share_us_panel", &mission_outcome::share_us_panel);
    d.field("share_added_coins", &mission_outcome::share_added_coins);
    d.field("game_end_total_coins", &mission_outcome::game_end_total_coins);
    d.field("double_coins_text", &mission_outcome::double_coins_text);
    d.field("game_end_enimies_killed_count", &mission_outcome::game_end_enimies_killed_count);

    d.method<&mission_outcome::Mission_Success>(msg::Mission_Success);
    d.method<&mission_outcome::game_is_ended>(msg::game_is_ended);
    d.method<&mission_outcome::make_game_end_mode>("make_game_end_mode");
    d.method<&mission_outcome::calculate_scores>(msg::calculate_scores);
    d.method<&mission_outcome::reward_video_add_coins>("reward_video_add_coins");
    d.method<&mission_outcome::success_effect_completed>("success_effect_completed");
    d.method<&mission_outcome::oprn_rate_check>("oprn_rate_check");
    d.method<&mission_outcome::check_is_heyzap_avail>("check_is_heyzap_avail");
    d.method<&mission_outcome::share_add_coins>("share_add_coins");
    d.method<&mission_outcome::show_ads>("show_ads");
    d.method<&mission_outcome::next_button_pressed>("next_button_pressed");
    d.method<&mission_outcome::buy_button_pressed>("buy_button_pressed");
    d.method<&mission_outcome::upgrade_button_pressed>("upgrade_button_pressed");
    d.method<&mission_outcome::rate_us_check_pref_yes>("rate_us_check_pref_yes");
    d.method<&mission_outcome::rate_us_check_pref_no>("rate_us_check_pref_no");
    d.method<&mission_outcome::share_game>("share_game");
    d.method<&mission_outcome::simple_share>("simple_share");
    d.method<&mission_outcome::share_close_btn>("share_close_btn");
    d.method<&mission_outcome::rate_us_close_btn>("rate_us_close_btn");
    d.method<&mission_outcome::ok_pressed_doubled>("ok_pressed_doubled");
    d.method<&mission_outcome::ok_pressed_share_added_coins>("ok_pressed_share_added_coins");
}

MM_COMPONENT(mission_outcome)

static void reset_mission_outcome_statics() {
    // The statics outlive every instance, so they are put back here to the values of their
    // definitions; a new static needs its line here as well.
    mission_outcome::rate_us_iterator = 1;
    mission_outcome::ads_counter = 0;
}
MM_STATICS(reset_mission_outcome_statics)
