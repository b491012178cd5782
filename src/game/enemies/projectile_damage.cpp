/*
 * Finds a projectile's damage by climbing from the given object through its parents, so the
 * nearest component wins and null means that none carries one.
 */
#include "game/enemies/projectile_damage.h"

#include "engine/describe.h"
#include "engine/object.h"

void projectile_damage::describe(eng::Describe<projectile_damage>& d) { d.field("Damage", &projectile_damage::Damage); }

const projectile_damage* carried_damage(const eng::GameObject& projectile) {
    for (const eng::GameObject* o = &projectile; o; o = o->transform().parent())
        if (const projectile_damage* d = o->get_component<projectile_damage>()) return d;
    return nullptr;
}

MM_COMPONENT_NAMED(projectile_damage, "Damage")
