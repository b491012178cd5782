/*
 * Runs the start-up scene in two steps. Waking fixes the start coins and the country switch for
 * the build and lifts the service objects to the top level; the first frame then stores defaults,
 * begins a held-back load of the menu and picks the dialog or the loading panel. The accept button
 * and the direct path both go through start_loading, and now_start releases the held menu. The
 * first frame reads what waking decided, so that order matters.
 */
#include "game/state/preloadingscene.h"

#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/state/show_values.h"
#include "game/state/fake_loading.h"
#include "game/state/read_date.h"
#include "game/state/stored_keys.h"
#include "game/common/run_state.h"

namespace {

constexpr const char* menu_scene = "main_menu";

// Does nothing when the reference resolves to no object, so callers need not test it first.
void set_active(const eng::ObjectRef& ref, bool on) {
    if (eng::GameObject* o = ref.get()) o->set_active(on);
}

}  // namespace

void preloadingscene::describe(eng::Describe<preloadingscene>& d) {
    d.field("loading_panel", &preloadingscene::loading_panel);
    d.field("dialog", &preloadingscene::dialog);
    d.field("ads_obj", &preloadingscene::ads_obj);
    d.field("date_checker", &preloadingscene::date_checker);
    d.field("doNotIncreaseCoins", &preloadingscene::doNotIncreaseCoins);
    d.field("doNotReplaceTestingIds", &preloadingscene::doNotReplaceTestingIds);
    d.field("doNotAlterDateChecker", &preloadingscene::doNotAlterDateChecker);
    d.method<&preloadingscene::yes_consent>("yes_consent");
    d.method<&preloadingscene::start_loading>(msg::start_loading);
    d.method<&preloadingscene::now_start>("now_start");
    d.method<&preloadingscene::set_player_prefs>("set_player_prefs");
    d.method<&preloadingscene::MakeTestingModeEnable>("MakeTestingModeEnable");
}

void preloadingscene::awake() {
    if (eng::platform().development_build()) {
        MakeTestingModeEnable();
    } else {
        default_coins = normal_coins;
        can_ignore_country = false;
    }
    // Copied here already, not only on the first frame: the date checks run on the
    // first frame too, and may come before this controller's start.
    run::ignore_country = can_ignore_country;
    detach_long_lived();
}

// Sets members only: awake and start copy the country switch to run::ignore_country, and
// set_player_prefs takes the coins to the store. A call by name after start therefore reaches
// neither unless one of those runs again.
void preloadingscene::MakeTestingModeEnable() {
    can_ignore_country = true;
    if (eng::GameObject* ads = ads_obj.get(); ads && !doNotReplaceTestingIds) ads->send_message(msg::use_test_placements);
    if (eng::GameObject* checker = date_checker.get(); checker && !doNotAlterDateChecker) {
        // Collected by base type, so one loop serves the different date checks on the object. It
        // has to happen before their start, which compares against expected_year; with 2010
        // expected, a date in 2016 passes on the year alone.
        std::vector<release_date_check*> checks;
        checker->get_components(checks);
        for (release_date_check* c : checks) c->expected_year = test_release_year;
    }
    default_coins = doNotIncreaseCoins ? test_coins_not_increased : test_coins;
}

// The service objects must be top level before their infinite_object wakes
// (this controller comes first in the scene, so it wakes first); then their
// former parent goes (the engine holds the destroy until the loader has woken the scene).
void preloadingscene::detach_long_lived() {
    // Only the date checker's parent is remembered: without a checker nothing is destroyed here.
    eng::ObjectRef former_parent;
    if (eng::GameObject* checker = date_checker.get()) {
        former_parent = eng::ObjectRef(checker->transform().parent());
        checker->transform().set_parent(nullptr);
    }
    if (eng::GameObject* ads = ads_obj.get()) ads->transform().set_parent(nullptr);
    // Comes last, so that neither service object is still a child of what is destroyed.
    if (eng::GameObject* parent = former_parent.get()) eng::destroy(*parent);
}

void preloadingscene::start() {
    // Must precede the consent test below: on a first run the key is absent and would read 0,
    // which is not consent_to_ask (1), and the dialog would be skipped.
    set_player_prefs();
    asyncOperation = eng::world().load_scene_async(menu_scene);
    // Holds the menu back until now_start; otherwise it could take over while the dialog or the
    // bar is still showing.
    asyncOperation->allow_scene_activation = false;
    run::ignore_country = can_ignore_country;
    if (keys::get(eng::store(), keys::consent_taken_or_not) == consent_to_ask) {
        set_active(dialog, true);
    } else {
        set_active(dialog, false);
        start_loading();
    }
}

// Can be called again without loss, because keys already present keep their values: a returning
// player with 0 coins stays at 0 and is not given default_coins.
void preloadingscene::set_player_prefs() {
    eng::Store& s = eng::store();
    keys::write_default(s, keys::which_country);
    keys::write_default(s, keys::consent_taken_or_not);
    keys::write_default(s, keys::fake_loading_time_factor);
    // The start amount depends on the build (more coins in a development build).
    keys::write_default(s, keys::total_coins, default_coins);
    keys::write_default(s, keys::sen_value);
    keys::write_default(s, keys::sen_scope_value);
    keys::write_default(s, keys::air_strike_count);
    keys::write_default(s, keys::medic_pack_count);
    keys::write_default(s, keys::grenade_count);
    keys::write_default(s, keys::tut);
    keys::write_default(s, keys::rate_us_pressed);
    keys::write_default(s, keys::music_value);
    keys::write_default(s, keys::sound_value);
    // Displays that woke before the defaults were written showed 0 for absent keys, so they are
    // shown again.
    show_values::refresh_all();
}

// Stores 2 for the consent key, so a later start finds something other than 1 and goes straight to
// loading.
void preloadingscene::yes_consent(int) {
    keys::set(eng::store(), keys::consent_taken_or_not, consent_given);
    set_active(dialog, false);
    start_loading();
}

void preloadingscene::start_loading() {
    if (!loading_panel) eng::log_warning("preloadingscene: no loading panel to show");
    set_active(loading_panel, true);
}

// The load exists only once start has run. An earlier call is logged and not remembered, so it has
// to be made again.
void preloadingscene::now_start() {
    if (asyncOperation) asyncOperation->allow_scene_activation = true;
    else eng::log_warning("preloadingscene: the main menu is not loading yet");
}

MM_COMPONENT(preloadingscene)
