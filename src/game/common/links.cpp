/*
 * Works out the outside addresses for the current store and keeps them in statics that callers can
 * read without the component. On awake, empty fields are filled from the settings, then the
 * Android or Amazon set is chosen, and on an iOS device that choice is replaced. Until then the
 * statics are empty, unless something else sets them.
 */
#include "game/common/links.h"

#include "engine/describe.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/statics.h"

std::string links::rate_us_link;
std::string links::more_games_link;
std::string links::more_games_link1;
std::string links::privacy_link;

static void reset_links_statics() {
    links::rate_us_link.clear();
    links::more_games_link.clear();
    links::more_games_link1.clear();
    links::privacy_link.clear();
}
MM_STATICS(reset_links_statics)

void links::describe(eng::Describe<links>& d) {
    d.field("plate_form", &links::plate_form);
    d.field("android_app_link", &links::android_app_link);
    d.field("android_more_games", &links::android_more_games);
    d.field("ios_rate_app", &links::ios_rate_app);
    d.field("ios_more_app", &links::ios_more_app);
    d.field("amazon_app_link", &links::amazon_app_link);
    d.field("amazon_more_games", &links::amazon_more_games);
}
MM_COMPONENT(links)

namespace {
// A value already present wins, so the settings act only as a fallback.
void fill_if_empty(std::string& field, const char* setting) {
    if (field.empty()) field = eng::settings().get_string(setting);
}
}  // namespace

void links::fill_from_settings() {
    fill_if_empty(android_app_link, "links.android_app");
    fill_if_empty(android_more_games, "links.android_more_games");
    fill_if_empty(ios_rate_app, "links.ios_rate_app");
    fill_if_empty(ios_more_app, "links.ios_more_app");
    fill_if_empty(amazon_app_link, "links.amazon_app");
    fill_if_empty(amazon_more_games, "links.amazon_more_games");
    // The two addresses every run starts with.
    fill_if_empty(more_games_link1, "links.developer_page");
    fill_if_empty(privacy_link, "links.privacy_page");
}

// The fill must come first, since the choices below copy the fields as they stand.
void links::awake() {
    fill_from_settings();
    if (plate_form == game_for::android) {
        rate_us_link = android_app_link;
        more_games_link = android_more_games;
        // Android replaces the developer page here; the Amazon branch leaves it in place.
        more_games_link1 = android_more_games;
    } else {
        rate_us_link = amazon_app_link;
        more_games_link = amazon_more_games;
    }
    // Runs last so that the device overrides plate_form. The iOS fields hold only ids, so each is
    // appended to the common prefix.
    if (eng::platform().runtime_platform() == eng::RuntimePlatform::ios) {
        const std::string prefix = eng::settings().get_string("links.ios_app_prefix");
        rate_us_link = prefix + ios_rate_app;
        more_games_link = prefix + ios_more_app;
        more_games_link1 = more_games_link;
    }
}

// Before awake() has set rate_us_link, the text ends after its trailing space.
std::string links::share_text() { return "Try this game as a challenge " + rate_us_link; }
