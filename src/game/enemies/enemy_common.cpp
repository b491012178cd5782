/*
 * Carries out the shared turning, stepping, spawning and message routing of the enemy code,
 * working on its arguments alone and keeping no state between calls.
 */
#include "game/enemies/enemy_common.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"

namespace enemies {

eng::Animator* first_animator(const eng::GameObject& o) { return o.get_component_in_children<eng::Animator>(true); }

void face_flat(eng::Transform& t, eng::Vec3 target) {
    eng::Vec3 d = target - t.position();
    d.y = 0.0f;
    // A target straight above, below or at the object leaves no horizontal direction, so the old
    // heading stays.
    if (eng::sq_magnitude(d) < eng::zero_length * eng::zero_length) return;
    t.set_rotation(eng::look_rotation(d));
}

void step_toward(eng::Transform& t, eng::Vec3 target, float step) {
    t.set_position(eng::move_towards(t.position(), target, step));
    face_flat(t, target);
}

eng::GameObject* spawn_at(const eng::PrefabRef& prefab, eng::Vec3 position) {
    if (!prefab) return nullptr;
    return eng::world().instantiate(prefab, position, eng::quat_identity);
}

bool send_to_first_answering(eng::GameObject& from, eng::Name method, const eng::Arg& arg) {
    for (eng::GameObject* o = &from; o; o = o->transform().parent()) {
        // The search ends at the nearest object that answers; its parents do not get the message
        // too.
        if (!o->answers(method)) continue;
        o->send_message(method, arg);
        return true;
    }
    return false;
}

}  // namespace enemies
