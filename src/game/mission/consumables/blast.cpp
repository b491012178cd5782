/*
 * Finds blast targets around a point with a sphere query and sends each a message chosen by its
 * tag. deliver_blast first collects the distinct targets, using target_of to get from a collider
 * to its tagged owner, and then lets hurt notify them. Nothing is remembered between calls.
 */
#include "game/mission/consumables/blast.h"

#include <algorithm>
#include <vector>

#include "engine/describe.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

namespace mission {
namespace {

const eng::Name kit_soldier = tags::ai;
const eng::Name own_soldier = tags::enemy_soldier;
const eng::Name barrel = tags::explosion_barrel;

// The collider's object or the nearest of its parents that is a blast target.
eng::GameObject* target_of(eng::GameObject& hit) {
    for (eng::GameObject* o = &hit; o; o = o->transform().parent())
        if (o->compare_tag(kit_soldier) || o->compare_tag(own_soldier) || o->compare_tag(barrel)) return o;
    return nullptr;
}

void hurt(eng::GameObject& target, float damage) {
    if (target.compare_tag(kit_soldier)) {
        target.send_message(msg::TakeDamage, damage);
        target.send_message(msg::start_shooting);
    } else if (target.compare_tag(own_soldier)) {
        target.send_message(msg::damage_is, damage);
    } else {
        // The barrel message carries no damage, so being inside lethal_radius makes no difference
        // to a barrel.
        target.send_message(msg::explode_barrel);
    }
}

}  // namespace

void BlastDamage::describe(eng::DescribeStruct<BlastDamage>& d) {
    d.field("lethal_radius", &BlastDamage::lethal_radius);
    d.field("radius", &BlastDamage::radius);
    d.field("lethal_damage", &BlastDamage::lethal_damage);
    d.field("wound_damage", &BlastDamage::wound_damage);
}

int deliver_blast(eng::Vec3 center, const BlastDamage& blast) {
    std::vector<eng::ObjectRef> reached;
    for (const eng::Ref<eng::Collider>& c : eng::physics().overlap_sphere(center, blast.radius, eng::all_layers, eng::QueryTriggers::collide)) {
        eng::Collider* collider = c.get();
        eng::GameObject* target = collider ? target_of(collider->game_object()) : nullptr;
        // Several colliders can lead to the same target; without this check it would be hurt once
        // per collider.
        if (!target || std::find(reached.begin(), reached.end(), target->ref()) != reached.end()) continue;
        reached.push_back(target->ref());
    }
    // Sent after the query: a receiver may destroy or retag itself.
    for (const eng::ObjectRef& r : reached) {
        eng::GameObject* target = r.get();
        if (!target) continue;
        // Measured to the target's own position, not its collider, and strictly: with the
        // defaults, 2.9 units gives 1000 damage and exactly 3.0 gives 50.
        const bool lethal = eng::distance(target->transform().position(), center) < blast.lethal_radius;
        hurt(*target, lethal ? blast.lethal_damage : blast.wound_damage);
    }
    // Counts the targets the query found, including ones gone before their message was due.
    return static_cast<int>(reached.size());
}

}  // namespace mission
