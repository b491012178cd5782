/*
 * Sets up scenery once in start(), with no per-frame work. One component finds its marker by tag
 * and faces it; the other pushes each listed part that has a Rigidbody.
 */
#include "game/ambient/placement.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "game/common/find_tagged.h"

namespace ambient {

void lookat::describe(eng::Describe<lookat>& d) { d.field("look", &lookat::look); }

void lookat::start() {
    eng::GameObject* marker = common::tagged("look");
    if (!marker) {
        eng::log_warning("lookat on " + game_object().name() + ": no object tagged look");
        return;
    }
    look = marker->ref();
    // The facing is taken once, so a marker that moves later is not followed.
    transform().look_at(marker->transform().position());
}

}  // namespace ambient

void debris_thrower::describe(eng::Describe<debris_thrower>& d) { d.field("parts", &debris_thrower::parts); }

void debris_thrower::start() {
    for (const eng::ObjectRef& part : parts) {
        eng::GameObject* o = part.get();
        eng::Rigidbody* body = o ? o->get_component<eng::Rigidbody>() : nullptr;
        if (!body) {
            eng::log_warning("upperja on " + game_object().name() + ": a part without a Rigidbody is skipped");
            continue;
        }
        const eng::Vec3 p = o->transform().position();
        // The force comes from the part's world position: a part at (2, 3, 1) gets (2, 30, 1).
        body->add_force(eng::Vec3(p.x, 10.0f * p.y, p.z));
    }
}

MM_COMPONENT_NAMED(ambient::lookat, "lookat")
MM_COMPONENT_NAMED(debris_thrower, "upperja")
