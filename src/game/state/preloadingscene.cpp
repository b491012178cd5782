#include "game/state/preloadingscene.h"

#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/menus/main_menu_1.h"
#include "game/mission/outcome/show_values.h"
#include "game/state/fake_loading.h"
#include "game/state/read_date.h"
#include "game/state/stored_keys.h"

namespace {

constexpr const char* consent_key = "consent_taken_or_not";
constexpr const char* menu_scene = "main_menu";

void int_default(eng::Store& s, const char* key, int value) {
    if (!s.has_key(key)) s.set_int(key, value);
}
void float_default(eng::Store& s, const char* key, float value) {
    if (!s.has_key(key)) s.set_float(key, value);
}
void string_default(eng::Store& s, const char* key, const char* value) {
    if (!s.has_key(key)) s.set_string(key, value);
}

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
    d.method("yes_consent", &preloadingscene::yes_consent);
    d.method("start_loading", &preloadingscene::start_loading);
    d.method("now_start", &preloadingscene::now_start);
    d.method("set_player_prefs", &preloadingscene::set_player_prefs);
    d.method("MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable);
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
    main_menu_1::ignore_country = can_ignore_country;
    detach_long_lived();
}

void preloadingscene::MakeTestingModeEnable() {
    can_ignore_country = true;
    if (eng::GameObject* ads = ads_obj.get(); ads && !doNotReplaceTestingIds) ads->send_message("use_test_placements");
    if (eng::GameObject* checker = date_checker.get(); checker && !doNotAlterDateChecker) {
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
    eng::ObjectRef former_parent;
    if (eng::GameObject* checker = date_checker.get()) {
        former_parent = eng::ObjectRef(checker->transform().parent());
        checker->transform().set_parent(nullptr);
    }
    if (eng::GameObject* ads = ads_obj.get()) ads->transform().set_parent(nullptr);
    if (eng::GameObject* parent = former_parent.get()) eng::destroy(*parent);
}

void preloadingscene::start() {
    set_player_prefs();
    asyncOperation = eng::world().load_scene_async(menu_scene);
    asyncOperation->allow_scene_activation = false;
    main_menu_1::ignore_country = can_ignore_country;
    if (eng::store().get_int(consent_key) == consent_to_ask) {
        set_active(dialog, true);
    } else {
        set_active(dialog, false);
        start_loading();
    }
}

void preloadingscene::set_player_prefs() {
    eng::Store& s = eng::store();
    string_default(s, keys::which_country, "");
    int_default(s, consent_key, consent_to_ask);
    float_default(s, "fake_loading_time_factor", fake_loading::default_time);
    int_default(s, "total_coins", default_coins);
    float_default(s, "sen_value", 0.5f);
    int_default(s, "air_strike_count", 1);
    int_default(s, "medic_pack_count", 2);
    int_default(s, "grenade_count", 2);
    int_default(s, "tut", 0);
    int_default(s, "rate_us_pressed", 0);
    float_default(s, "music_value", 1.0f);
    float_default(s, "sound_value", 1.0f);
    show_values::refresh_all();
}

void preloadingscene::yes_consent(int) {
    eng::store().set_int(consent_key, consent_given);
    set_active(dialog, false);
    start_loading();
}

void preloadingscene::start_loading() {
    if (!loading_panel) eng::log_warning("preloadingscene: no loading panel to show");
    set_active(loading_panel, true);
}

void preloadingscene::now_start() {
    if (asyncOperation) asyncOperation->allow_scene_activation = true;
    else eng::log_warning("preloadingscene: the main menu is not loading yet");
}

MM_COMPONENT(preloadingscene)
