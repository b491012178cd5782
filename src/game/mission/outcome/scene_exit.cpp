/*
 * Both exits share one helper that activates the loading screen and returns it only if it answers
 * the wanted message; a null result sends the caller to the world's own load.
 */
#include "game/mission/outcome/scene_exit.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/world.h"

namespace scene_exit {

namespace {
// The loading screen, shown, when it can take the request.
eng::GameObject* loading_screen(const eng::ObjectRef& loading_obj, eng::Name method) {
    eng::GameObject* screen = loading_obj.get();
    if (!screen) return nullptr;
    // Activated before the check, so a screen that cannot take the request is still shown during
    // the direct load.
    screen->set_active(true);
    return screen->answers(method) ? screen : nullptr;
}
}  // namespace

void load(const eng::ObjectRef& loading_obj, const char* scene) {
    static const eng::Name method("start_loading");
    if (eng::GameObject* screen = loading_screen(loading_obj, method)) screen->send_message(method, scene);
    else eng::world().load_scene(scene);
}

void reload(const eng::ObjectRef& loading_obj) {
    static const eng::Name method("start_loading_loaded");
    if (eng::GameObject* screen = loading_screen(loading_obj, method)) screen->send_message(method);
    else eng::world().reload_scene();
}

}  // namespace scene_exit
