/*
 * Runs the mission's HUD: buttons and named messages come in, stored item counts and player health
 * go out as texts, gauge and visible panels. Item buttons read the persistent store first; an
 * empty stock opens the in-mission store, otherwise the work goes to the store_item_controller
 * found in start(). Pausing, resuming and leaving keep three things in step, namely the time
 * scale, the ambience and Mode, which other areas read through the hooks installed at the bottom.
 * awake() must run before start(), since start() draws the gauge by way of health_changes(0).
 * References to the player and its health component are looked up again whenever they are empty.
 */
#include "game/mission/in_game_gui.h"

#include <cstdio>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/common/messages.h"
#include "game/mission/game_manager.h"
#include "game/mission/consumables/store_item_controller.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/mission/outcome/ads_requests.h"
#include "game/mission/outcome/hud_widgets.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/mission/outcome/other_parts.h"
#include "game/mission/outcome/scene_exit.h"
#include "game/player/player_damage_controller.h"
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"
#include "game/weapons/gun.h"
#include "game/weapons/weapon_holder.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"

namespace {

using hud::click;
using hud::set_shown;
using hud::set_text;

// One decimal, as "59.5" or "100.0".
std::string one_decimal(float value) {
    char buf[32];
    // The text is rounded for display only: 59.96 reads "60.0". snprintf cuts off at the buffer
    // size, so an extreme value is shortened instead of running past the end.
    std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

// Accepts null, so callers can pass the result of a component lookup directly. The flag is written
// before refresh_volume so that the refresh works with the new value.
void mute(eng::AudioSource* source, bool muted) {
    if (!source) return;
    source->mute = muted;
    source->refresh_volume();
}

}  // namespace

// ---------------------------------------------------------------- scene start

void InGameGUI::awake() {
    // Replaces the -1 from the member initializer, so the object counts as playing once it is
    // awake unless other code writes Mode afterwards.
    Mode = 0;
    player_health = 100;
    if (eng::Image* gauge = health_img.get()) gauge->set_fill_amount(1.0f);
    // May come up empty if the player is not in the scene yet; health_component() and
    // Weapon_Switch() repeat the lookup in that case.
    player = eng::ObjectRef(common::tagged(tags::player));
    eng::platform().set_keep_awake(true);
    eng::platform().set_orientation(eng::Orientation::landscape_left);
    const int weapon = game_data::Instance()->get_ist_weapon_no();
    if (eng::Image* hair = cross_hair.get()) {
        // Both ends are checked because the weapon number is used directly as an index. With four
        // sprites, weapons 0 to 3 are accepted, while 4 or -1 leaves the image's present sprite
        // and logs a warning.
        if (weapon >= 0 && weapon < static_cast<int>(cross_hair_sprites.size())) hair->sprite = cross_hair_sprites[weapon];
        else eng::log_warning("InGameGUI: cross_hair_sprites has no sprite for weapon " + std::to_string(weapon));
    }
    set_shown(weapon_switch_btn_active, false);
}

void InGameGUI::start() {
    show_stocks();
    // Kept for the item buttons, which test the reference before each use; without a controller
    // they do nothing beyond their stock check.
    store_controller =
        eng::Ref<store_item_controller>(common::tagged_component<store_item_controller>("store_item_controller"));
    last_saved_missile_count = keys::get(eng::store(), keys::saved_missiles);
    // Firing stays locked until permit_to_fire() has finished its wait.
    can_fire = false;
    manager_script = eng::Ref<GameManager>(get_component<GameManager>());
    ads_obj = eng::ObjectRef(common::tagged(tags::ads_obj));
    red_cross_hair = false;
    // Zero damage draws the starting gauge and text. It also works before the player's total
    // health is known, because that case falls back to a full gauge.
    health_changes(0);
    // Clears the flag that restart_btn_pressed() and home_btn_pressed() raise before they leave
    // the scene.
    run::is_home_loading = false;
    set_shown(rocket_item_btn, false);
    // The in-play controls begin hidden and appear when enable_para_objs() is called, either by
    // message or from resume_pressed().
    disable_para_objs();
}

// Copies the stored counts into both the fields and the texts. total_shields is not among them; it
// is set through set_items_gui_values().
void InGameGUI::show_stocks() {
    eng::Store& s = eng::store();
    total_air_strikes = keys::get(s, keys::air_strike_count);
    total_medic_packs = keys::get(s, keys::medic_pack_count);
    total_rocket_pack = keys::get(s, keys::rocket_count);
    total_grenade_packs = keys::get(s, keys::grenade_count);
    set_text(air_strike_count, std::to_string(total_air_strikes));
    set_text(grenade_count, std::to_string(total_grenade_packs));
    set_text(medi_kit_count, std::to_string(total_medic_packs));
    set_text(rocket_count, std::to_string(total_rocket_pack));
}

// ---------------------------------------------------------------- in-play controls

void InGameGUI::enable_para_objs() { set_para_objs_active(true); }
void InGameGUI::disable_para_objs() { set_para_objs_active(false); }

void InGameGUI::set_para_objs_active(bool on) {
    for (const eng::ObjectRef& r : objs_to_disable) set_shown(r, on);
}

eng::Routine InGameGUI::permit_to_fire() {
    // The routine may run on another component: reach this one only through a reference.
    eng::Ref<InGameGUI> self(this);
    // The routine is suspended here for 0.3 seconds, during which this component may be destroyed.
    // That is why the reference is tested again before can_fire is written.
    co_await eng::wait_seconds(fire_permission_delay);
    if (self) self->can_fire = true;
}

void InGameGUI::shoot_btn_on() { set_shown(rocket_btn, true); }
void InGameGUI::shoot_btn_off() { set_shown(rocket_btn, false); }

// Paired with hide_aim_button(): the zoom button and the leave-cover button share one state, and
// each call shows one and hides the other.
void InGameGUI::show_aim_button() {
    set_shown(zoom_btn, true);
    set_shown(leave_cover_btn, false);
}

void InGameGUI::hide_aim_button() {
    set_shown(zoom_btn, false);
    set_shown(leave_cover_btn, true);
}

void InGameGUI::Duck_Pressed() { common::send_to_first_tagged(tags::player, msg::DuckBehavior); }

void InGameGUI::start_play() {
    // Pausing leaves the time scale at 0, so it is put back to 1 before the scene is loaded again.
    eng::set_time_scale(1.0f);
    eng::world().reload_scene();
}

// ---------------------------------------------------------------- health gauge

player_damage_controller* InGameGUI::health_component() {
    // Fills in whichever reference is empty and keeps what it finds, so later calls skip the
    // lookup. The result is null while there is no player or it has no damage controller, and
    // callers must handle that.
    if (!player) player = eng::ObjectRef(common::tagged(tags::player));
    if (!player_damage_script && player)
        player_damage_script = eng::Ref<player_damage_controller>(player->get_component<player_damage_controller>());
    return player_damage_script.get();
}

// Takes the damage summed so far, not the latest hit, so repeating a call with the same value
// gives the same gauge. With a total of 200 and damage of 90, player_health is 110, the gauge
// fills to 0.55 and the text reads "55.0".
void InGameGUI::health_changes(int overall_damage) {
    player_damage_controller* health = health_component();
    const float total = health ? health->total_health : 0.0f;
    player_health = static_cast<int>(total) - overall_damage;
    // Before the total is known (0), the gauge stays full while no damage was taken.
    float fraction = overall_damage > 0 ? 0.0f : 1.0f;
    if (total > 0.0f) fraction = static_cast<float>(player_health) / total;
    if (eng::Image* gauge = health_img.get()) gauge->set_fill_amount(fraction);
    shield_value = 0;
    // Clamped before the percentage is worked out, so damage beyond the total shows as "0.0" and
    // not as a negative number.
    if (player_health < 0) player_health = 0;
    const float percent = total > 0.0f ? static_cast<float>(player_health) / total * 100.0f : fraction * 100.0f;
    // Strictly below 60 percent: exactly 60 does not trigger it. An unknown total cannot trigger
    // it either. The flag is dropped before sending, so the sound is requested on the first
    // crossing and not again on each later hit.
    if (total > 0.0f && percent < under_attack_percent && once_call_for_player_damage) {
        once_call_for_player_damage = false;
        common::send_to_first_tagged(tags::interactive_sound, msg::underattack_play);
    }
    set_text(health_value_count, one_decimal(percent));
}

// ---------------------------------------------------------------- pause, resume, leaving

void InGameGUI::set_ambience_muted(bool muted) {
    // Sources are looked up on every call instead of being cached, so helicopters that joined the
    // scene since the last call are covered.
    mute(common::tagged_component<eng::AudioSource>("random_sounds"), muted);
    std::vector<eng::ObjectRef> helis;
    eng::world().find_all_with_tag(eng::Name("heli_move"), helis);
    for (const eng::ObjectRef& h : helis)
        if (h) mute(h->get_component<eng::AudioSource>(), muted);
}

// resume_pressed() is the counterpart and must undo what is changed here: banner, controls,
// ambience, both panels, time scale and Mode. A new step added to one usually needs its reverse in
// the other.
void InGameGUI::paused_btn_pressed() {
    hud_ads::show_banner(ads_obj, "fb");
    disable_para_objs();
    set_ambience_muted(true);
    set_shown(pause_panel, true);
    set_shown(adv_obj, true);
    eng::set_time_scale(0.0f);
    Mode = 1;
    hud_ads::request_interstitial(ads_obj, "start_ad_wdout_fb");
    click();
}

void InGameGUI::resume_pressed() {
    set_ambience_muted(false);
    hud_ads::hide_banner(ads_obj);
    enable_para_objs();
    eng::set_time_scale(1.0f);
    Mode = 0;
    set_shown(adv_obj, false);
    set_shown(pause_panel, false);
    click();
}

void InGameGUI::restart_btn_pressed() {
    // Stays raised through the reload until start() of the new HUD clears it.
    run::is_home_loading = true;
    eng::set_time_scale(1.0f);
    // This flag belongs to no scene object, so reloading the scene would not by itself reset it.
    game_data::is_game_end = false;
    keys::set(eng::store(), keys::playing_first_time, 0);
    click();
    scene_exit::reload(loading_obj);
}

void InGameGUI::home_btn_pressed() {
    run::is_home_loading = true;
    eng::set_time_scale(1.0f);
    game_data::is_game_end = false;
    // The outcome component sits on the same object but may be absent, hence the null test. Weapon
    // selection is requested only when the failure screen was shown, so leaving from the pause
    // panel in mid-mission does not ask for it.
    const mission_outcome* outcome = get_component<mission_outcome>();
    if (outcome && outcome->failure_shown()) SoundAndMenuSettings::make_weapon_selection = true;
    click();
    keys::set(eng::store(), keys::playing_first_time, 0);
    scene_exit::load(loading_obj, "main_menu");
}

void InGameGUI::rate_us_pressed() {
    eng::platform().open_link(hud_sources::rate_us_link());
    click();
}

void InGameGUI::open_more_games_1() { eng::platform().open_link(hud_sources::more_games_link()); }
void InGameGUI::open_privacy_link() { eng::platform().open_link(hud_sources::privacy_link()); }

// ---------------------------------------------------------------- item buttons

void InGameGUI::open_store_for_empty_stock() {
    // The previous banner is hidden before the store's own is requested. Mode is left as it is, so
    // code reading it does not see the store as a pause.
    hud_ads::hide_banner(ads_obj);
    hud_ads::show_banner(ads_obj, "vidnet");
    set_ambience_muted(true);
    disable_para_objs();
    set_shown(store_panel, true);  // the store stops time while it is open
}

void InGameGUI::air_strike_pressed() {
    // Read afresh from the store because the field holds only the last value shown and the stock
    // may have changed since.
    total_air_strikes = keys::get(eng::store(), keys::air_strike_count);
    if (total_air_strikes <= 0) {
        open_store_for_empty_stock();
        // Sent after the panel has been shown. The number tells the panel which item was wanted: 2
        // for air strikes, 1 for medic kits, 3 for grenades.
        if (store_panel) store_panel->send_message(msg::open_store_panel_no, 2);
        click();
        return;
    }
    // The strike sounds when an aircraft is sent (store_item_controller), not when none can fly.
    if (store_item_controller* store = store_controller.get()) store->bombard_enemies();
    // Tutorial step 6 waits for this button. The message goes out whenever there was stock,
    // without checking here whether an aircraft was sent.
    if (keys::get(eng::store(), keys::tut) == 6) common::send_to_first_tagged(tags::tutorial, msg::mini_map);
}

// Follows the same path as the air strike. The stock is not reduced here; spending is left to the
// controller, so a press at full health costs nothing at this point.
void InGameGUI::medi_kit_pressed() {
    total_medic_packs = keys::get(eng::store(), keys::medic_pack_count);
    if (total_medic_packs <= 0) {
        open_store_for_empty_stock();
        if (store_panel) store_panel->send_message(msg::open_store_panel_no, 1);
        click();
        return;
    }
    // The kit sounds when it is spent (store_item_controller), not at full health.
    if (store_item_controller* store = store_controller.get()) store->use_medic_kit();
}

void InGameGUI::grenade_pressed() {
    total_grenade_packs = keys::get(eng::store(), keys::grenade_count);
    if (total_grenade_packs <= 0) {
        open_store_for_empty_stock();
        if (store_panel) store_panel->send_message(msg::open_store_panel_no, 3);
        click();
        return;
    }
    // The grenade sounds when one is thrown (store_item_controller), not when none can be.
    if (store_item_controller* store = store_controller.get()) store->consume_grenade();
}

// Differs from the other item buttons on an empty stock: the store opens without a page number and
// without the click sound.
void InGameGUI::rocket_pressed() {
    total_rocket_pack = keys::get(eng::store(), keys::rocket_count);
    if (total_rocket_pack <= 0) {
        open_store_for_empty_stock();
        return;
    }
    if (store_item_controller* store = store_controller.get()) store->consume_rocket();
}

void InGameGUI::set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value, int rocket,
                                     int grenade) {
    // Updates the fields and texts only and writes nothing to the persistent store. The shield
    // count has no text of its own here.
    total_air_strikes = air_strike_value;
    total_medic_packs = medic_pack_value;
    total_shields = shield_count_value;
    total_rocket_pack = rocket;
    total_grenade_packs = grenade;
    set_text(air_strike_count, std::to_string(air_strike_value));
    set_text(medi_kit_count, std::to_string(medic_pack_value));
    set_text(grenade_count, std::to_string(grenade));
    // Goes through update_rocket_value() so that a positive count also takes down the
    // out-of-rockets notice.
    update_rocket_value(rocket);
}

void InGameGUI::refresh_values() {
    if (store_item_controller* store = store_controller.get()) store->calculate_variable_values();
}

// ---------------------------------------------------------------- rockets and the weapon switch

void InGameGUI::update_rocket_value(int rockets) {
    // Only ever hides the notice. A count of 0 does not raise it; rocket_finished() and
    // Weapon_Switch() do that.
    if (rockets > 0) set_shown(out_of_rockets, false);
    set_text(rocket_count, std::to_string(rockets));
}

void InGameGUI::rocket_finished() {
    set_shown(rocket_btn, false);
    // Asks the gun for what can still be fired, not the stored stock or the number on the HUD.
    if (Gun::rockets_available() <= 0) set_shown(out_of_rockets, true);
}

void InGameGUI::rocket_warning_off() {
    set_shown(rocket_btn, false);
    set_shown(rocket_item_btn, false);
    set_shown(shoot_btn, true);
    set_shown(out_of_rockets, false);
}

void InGameGUI::disble_out_of_rocket_panle() {
    set_shown(out_of_rockets, false);
    set_shown(rocket_btn, true);
}

// Toggles between gun 0, which goes with the rocket counter, and the weapon chosen for the
// mission. Without a player or a holder nothing changes, on the HUD or in the hand.
void InGameGUI::Weapon_Switch() {
    if (!player) player = eng::ObjectRef(common::tagged(tags::player));
    WeaponHolder* holder = player ? player->get_component_in_children<WeaponHolder>() : nullptr;
    if (!holder) return;
    eng::GameObject* counter = rocket_count ? &rocket_count->game_object() : nullptr;
    if (holder->GunIndex != 0) {
        // Compares the displayed text, which is written with std::to_string. Adding a prefix or
        // padding to the counter, such as "x0" or "00", would stop this test from matching.
        if (rocket_count && rocket_count->text == "0") set_shown(out_of_rockets, true);
        if (counter) counter->set_active(true);
        holder->SwitchGun(0);
    } else {
        if (counter) counter->set_active(false);
        set_shown(out_of_rockets, false);
        holder->SwitchGun(game_data::Instance()->get_ist_weapon_no());
    }
}

// ---------------------------------------------------------------- describe

void InGameGUI::describe(eng::Describe<InGameGUI>& d) {
    // The strings are the registered names and are separate from the C++ identifiers. Renaming a
    // member leaves its string alone, and changing a string breaks whatever refers to it, odd
    // spellings included.
    d.field("objs_to_disable", &InGameGUI::objs_to_disable);
    d.field("shoot_btn", &InGameGUI::shoot_btn);
    d.field("rocket_btn", &InGameGUI::rocket_btn);
    d.field("rocket_item_btn", &InGameGUI::rocket_item_btn);
    d.field("zoom_btn", &InGameGUI::zoom_btn);
    d.field("leave_cover_btn", &InGameGUI::leave_cover_btn);
    d.field("weapon_switch_btn_active", &InGameGUI::weapon_switch_btn_active);
    d.field("pause_panel", &InGameGUI::pause_panel);
    d.field("adv_obj", &InGameGUI::adv_obj);
    d.field("store_panel", &InGameGUI::store_panel);
    d.field("loading_obj", &InGameGUI::loading_obj);
    d.field("out_of_rockets", &InGameGUI::out_of_rockets);
    d.field("cross_hair", &InGameGUI::cross_hair);
    d.field("cross_hair_sprites", &InGameGUI::cross_hair_sprites);
    d.field("header_player_sprites", &InGameGUI::header_player_sprites);
    d.field("air_strike_count", &InGameGUI::air_strike_count);
    d.field("medi_kit_count", &InGameGUI::medi_kit_count);
    d.field("rocket_count", &InGameGUI::rocket_count);
    d.field("grenade_count", &InGameGUI::grenade_count);
    d.field("health_value_count", &InGameGUI::health_value_count);
    d.field("health_img", &InGameGUI::health_img);

    d.method<&InGameGUI::paused_btn_pressed>("paused_btn_pressed");
    d.method<&InGameGUI::resume_pressed>("resume_pressed");
    d.method<&InGameGUI::restart_btn_pressed>("restart_btn_pressed");
    d.method<&InGameGUI::home_btn_pressed>("home_btn_pressed");
    d.method<&InGameGUI::air_strike_pressed>("air_strike_pressed");
    d.method<&InGameGUI::medi_kit_pressed>("medi_kit_pressed");
    d.method<&InGameGUI::grenade_pressed>("grenade_pressed");
    d.method<&InGameGUI::rocket_pressed>("rocket_pressed");
    d.method<&InGameGUI::Weapon_Switch>("Weapon_Switch");
    d.method<&InGameGUI::Duck_Pressed>("Duck_Pressed");
    d.method<&InGameGUI::rate_us_pressed>("rate_us_pressed");
    d.method<&InGameGUI::open_more_games_1>("open_more_games_1");
    d.method<&InGameGUI::open_privacy_link>("open_privacy_link");
    d.method<&InGameGUI::fb_pressed>("fb_pressed");

    // Names taken from msg:: are shared constants, so sender and receiver cannot drift apart; the
    // ones written out here must match their callers letter for letter.
    d.method<&InGameGUI::health_changes>(msg::health_changes);
    d.method<&InGameGUI::update_rocket_value>(msg::update_rocket_value);
    d.method<&InGameGUI::rocket_finished>(msg::rocket_finished);
    d.method<&InGameGUI::rocket_warning_off>("rocket_warning_off");
    d.method<&InGameGUI::disble_out_of_rocket_panle>("disble_out_of_rocket_panle");
    d.method<&InGameGUI::shoot_btn_on>("shoot_btn_on");
    d.method<&InGameGUI::shoot_btn_off>("shoot_btn_off");
    d.method<&InGameGUI::show_aim_button>(msg::show_aim_button);
    d.method<&InGameGUI::hide_aim_button>("hide_aim_button");
    d.method<&InGameGUI::enable_para_objs>(msg::enable_para_objs);
    d.method<&InGameGUI::disable_para_objs>(msg::disable_para_objs);
    d.method<&InGameGUI::refresh_values>("refresh_values");
    d.method<&InGameGUI::GetObjectiveStatus>("GetObjectiveStatus");
    d.method<&InGameGUI::permit_to_fire>("permit_to_fire");
    d.method<&InGameGUI::start_play>(msg::start_play);

    // The handlers from here to the end of the function have empty bodies in the header.
    // Registering them gives these messages a receiver although the HUD shows nothing for them.
    d.method<&InGameGUI::HighlightNextObjective>(msg::HighlightNextObjective);
    d.method<&InGameGUI::show_complete_objective_screen>("show_complete_objective_screen");
    d.method<&InGameGUI::Objective_Completed>(msg::Objective_Completed);
    d.method<&InGameGUI::ShowObjectiveStatus>(msg::ShowObjectiveStatus);
    d.method<&InGameGUI::UpdateLevelTimer>(msg::UpdateLevelTimer);
    d.method<&InGameGUI::ExplosivesCount>("ExplosivesCount");
    d.method<&InGameGUI::ShowControls>("ShowControls");
    d.method<&InGameGUI::HideControls>("HideControls");
    d.method<&InGameGUI::StartFade>("StartFade");
    d.method<&InGameGUI::StartFadeAtEnd>("StartFadeAtEnd");
    d.method<&InGameGUI::update_time_gui>(msg::update_time_gui);
    d.method<&InGameGUI::update_fill_amount>(msg::update_fill_amount);
    d.method<&InGameGUI::activate_obj>(msg::activate_obj);
    d.method<&InGameGUI::disable_obj>(msg::disable_obj);
    d.method<&InGameGUI::on_the_warning_text>(msg::on_the_warning_text);
    d.method<&InGameGUI::update_soldier_killed>(msg::update_soldier_killed);
}

MM_COMPONENT(InGameGUI)

// The areas below the mission read the HUD through these hooks (common/hud_link.h).
[[maybe_unused]] static const bool hud_link_filled = [] {
    // Runs during static initialization; the bool exists only to trigger it. The hooks capture
    // nothing and receive the object on each call, so they hold no pointer to a HUD that a scene
    // change could leave dangling.
    hud_link::Hooks& h = hud_link::hooks();
    h.mode = [](const eng::GameObject& o) -> std::optional<int> {
        const InGameGUI* gui = o.get_component<InGameGUI>();
        // An empty optional means the object has no InGameGUI, which keeps that case apart from a
        // real mode such as 0 or -1.
        return gui ? std::optional<int>(gui->Mode) : std::nullopt;
    };
    h.end_called = [](const eng::GameObject& o) {
        const GameManager* manager = o.get_component<GameManager>();
        // Without a GameManager on the object the mission counts as not ended.
        return manager && manager->is_game_ended();
    };
    h.set_total_level_rockets = [](eng::GameObject& o, int rockets) {
        InGameGUI* gui = o.get_component<InGameGUI>();
        if (gui) gui->total_level_rockets = rockets;
        // Tells the caller whether a HUD was there to take the number.
        return gui != nullptr;
    };
    return true;
}();

