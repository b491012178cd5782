/*
 * Picks the store by runtime platform and hands the id to store_pages, which checks it and logs a
 * refusal under the name "open_adv_games"; the result of opening is not used here.
 */
#include "game/ads/open_adv_games.h"

#include "engine/describe.h"
#include "engine/platform/platform.h"
#include "game/ads/store_pages.h"

void open_adv_games::describe(eng::Describe<open_adv_games>& d) { d.method<&open_adv_games::open_link>("open_link"); }
MM_COMPONENT(open_adv_games)

void open_adv_games::open_link(std::string pkg_id) {
    switch (eng::platform().runtime_platform()) {
        case eng::RuntimePlatform::android:
        case eng::RuntimePlatform::desktop: store_pages::open_android(pkg_id, "open_adv_games"); break;
        case eng::RuntimePlatform::ios: store_pages::open_ios(pkg_id, "open_adv_games"); break;
    }
}
