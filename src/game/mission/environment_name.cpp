/*
 * Names an environment after the place prefab nearest to its root, searching the object tree one
 * level at a time. The search stops at the first match, and the environment's own name is the
 * answer when no level holds one.
 */
#include "game/mission/environment_name.h"

#include <utility>
#include <vector>

#include "engine/object.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"

namespace mission {

namespace {
bool is_place(const eng::GameObject& o) { return o.prefab_id().starts_with(places_folder); }
}  // namespace

std::string environment_name(const eng::GameObject& env) {
    // Breadth first, so a place placed directly in the environment wins over one nested deeper.
    std::vector<const eng::GameObject*> level{&env};
    // If the first child holds a place and the second child is one, the second wins: the whole
    // level is tested before the next. The loop ends when a level has no children. env itself is
    // not tested as a place.
    while (!level.empty()) {
        std::vector<const eng::GameObject*> next;
        for (const eng::GameObject* o : level)
            for (int i = 0; i < o->transform().child_count(); ++i) {
                const eng::GameObject* child = o->transform().child(i);
                if (!child) continue;
                if (is_place(*child)) return child->name();
                next.push_back(child);
            }
        level = std::move(next);
    }
    return env.name();
}

std::string current_environment_name() {
    const eng::GameObject* env = common::tagged(tags::env);
    return env ? environment_name(*env) : std::string();
}

}  // namespace mission
