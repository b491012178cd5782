/*
 * Gives the menu screens one null-tolerant way to switch objects, reach others by tag or type
 * name, and open links. The show and hide helpers all end in set_shown(), where a null reference
 * is dropped, so callers can pass the result of entry() on unchecked. The sound helpers go through
 * to_tagged() to the main camera.
 */
#include "game/menus/menu_common.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/platform.h"
#include "engine/world.h"
#include "game/common/tags.h"

namespace menu {

void set_shown(const eng::ObjectRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->set_active(on);
}
void show(const eng::ObjectRef& o) { set_shown(o, true); }
void hide(const eng::ObjectRef& o) { set_shown(o, false); }

void hide_all(const std::vector<eng::ObjectRef>& objects) {
    for (const eng::ObjectRef& o : objects) hide(o);
}

bool is_showing(const eng::ObjectRef& o) {
    eng::GameObject* g = o.get();
    // An object switched on under a hidden parent does not count as showing.
    return g && g->active_in_hierarchy();
}

eng::ObjectRef entry(const std::vector<eng::ObjectRef>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}

void to_tagged(const char* tag, eng::Name method, const eng::Arg& arg) {
    eng::send_to_first_tagged(eng::Name(tag), method, arg);
}

eng::ObjectRef tagged(const char* tag) { return eng::ObjectRef(eng::world().find_with_tag(eng::Name(tag))); }

void to_main_camera(eng::Name sound) { to_tagged("MainCamera", sound); }

void call_all_of_type(std::string_view type_name, eng::Name method) {
    // Matches are gathered first and called after the walk, so a called method can change the
    // scene without disturbing the loop over its objects.
    std::vector<eng::ComponentId> found;
    eng::world().for_each_object([&](eng::GameObject& o) {
        if (!o.active_in_hierarchy()) return;
        for (int i = 0; i < o.component_count(); ++i)
            if (o.component_at(i).type().name == type_name) found.push_back(o.component_at(i).id());
    });
    // Held by id: a call may destroy what a later one would reach.
    for (eng::ComponentId id : found)
        if (eng::Component* c = eng::resolve(id)) c->call(method);
}

bool in_mission_scene() { return eng::world().active_scene() == mission_scene; }

bool mission_running() { return eng::world().find_with_tag(tags::player) != nullptr; }

// The result tells the caller whether the link opened; rate_us_btn_pressed() relies on it before
// storing a rating.
bool open_link(std::string_view url, std::string_view what) {
    if (url.empty()) {
        eng::log_warning(std::string("menu: no address is set for the ") + std::string(what) + " link");
        return false;
    }
    return eng::platform().open_link(url);
}

}  // namespace menu
