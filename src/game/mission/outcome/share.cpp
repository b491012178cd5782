/*
 * Finds the scene's share component and passes the share text to the platform layer, doing nothing
 * when the runtime platform is not Android.
 */
#include "game/mission/outcome/share.h"

#include "engine/describe.h"
#include "engine/platform/platform.h"
#include "engine/world.h"
#include "game/common/links.h"

void Share::describe(eng::Describe<Share>& d) { d.method<&Share::share_game>("share_game"); }

void Share::share_game() {
    if (eng::platform().runtime_platform() == eng::RuntimePlatform::android) eng::platform().share_text(links::share_text());
}

Share* Share::in_scene() { return eng::world().find_object_of_type<Share>(); }

MM_COMPONENT(Share)
