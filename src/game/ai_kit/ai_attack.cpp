/*
 * Resolves shots and blows as instant raycasts. Shoot and Impact each run their own countdown,
 * which moves only while they are called, so the caller keeps calling them every frame it wants an
 * attack. Once a countdown ends, cast finds what the ray meets, SendDamage hands the damage to its
 * health interface and a rigid body gets a push. Initialize has to come before the first attack,
 * because it saves the reload values and the owner whose colliders are skipped.
 */
#include "game/ai_kit/ai_attack.h"

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/particles.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/common/health_callbacks.h"
#include "game/common/tags.h"

namespace Korvane {

void RayBullet::describe(eng::DescribeStruct<RayBullet>& d) {
    d.field("model", &RayBullet::model);
    d.field("caliber", &RayBullet::caliber);
    d.field("type", &RayBullet::type);
    d.field("damage", &RayBullet::damage);
    d.field("variance", &RayBullet::variance);
    d.field("numberbullet", &RayBullet::numberbullet);
}

void AIAttack::Attack::describe(eng::DescribeStruct<Attack>& d) {
    d.field("rayBullet", &Attack::rayBullet);
    d.field("delay", &Attack::delay);
    d.field("delay_physical", &Attack::delay_physical);
    d.field("attackImpulse", &Attack::attackImpulse);
    d.field("attackRange", &Attack::attackRange);
    d.field("attackSound", &Attack::attackSound);
    d.field("emptySound", &Attack::emptySound);
}

void AIAttack::describe(eng::DescribeStruct<AIAttack>& d) {
    d.field("attackPoint", &AIAttack::attackPoint);
    d.field("shoot", &AIAttack::shoot);
    d.field("melee", &AIAttack::melee);
    d.field("muzzleFlash", &AIAttack::muzzleFlash);
    d.field("cartridgeEjection", &AIAttack::cartridgeEjection);
}

IHealthCallbacks* health_interface_of(eng::GameObject& o) { return o.get_component<IHealthCallbacks>(); }

void AIAttack::Initialize(eng::AudioSource* source, eng::GameObject* soldier) {
    audioSource = eng::Ref<eng::AudioSource>(source);
    if (soldier) owner = soldier->ref();
    // shoot.delay and melee.delay serve as the running timers themselves, so their starting values
    // are copied before any countdown changes them. Calling this again halfway through a countdown
    // would store the remaining time as the reload.
    s_Delay = {shoot.delay, melee.delay};
}

void AIAttack::play_bullet_sound() {
    if (eng::AudioSource* a = audioSource.get(); a && !shoot.attackSound.empty())
        a->play_one_shot(shoot.attackSound, 0.3f);
}

bool AIAttack::Delay(float& timer, float reload) {
    timer -= eng::delta_time();
    if (timer > 0.0f) return false;
    // Time past zero is not carried over: with 0.01 s left, a 0.03 s frame answers true and the
    // next wait is the full reload.
    timer = reload;
    return true;
}

bool AIAttack::Delay_physical() { return Delay(temp_val, shoot.delay_physical); }

bool AIAttack::Shoot(eng::Vec3 target) {
    // Tested before anything else, so a call that then finds no point to fire from has still used
    // up this shot.
    if (!Delay(shoot.delay, s_Delay[0])) return false;
    eng::GameObject* point = attackPoint.get();
    if (!point) point = owner.get();
    if (!point) return false;
    eng::Transform& t = point->transform();
    // A count of zero or less in the data still fires one ray.
    const int rays = std::max(1, shoot.rayBullet.numberbullet);
    // Each ray turns the point from this saved rotation, not from the previous ray's, and it is
    // put back after the loop so that turns do not add up from shot to shot.
    const eng::Quat rest = t.local_rotation();
    for (int i = 0; i < rays; ++i) {
        if (rays > 1) {
            const float v = shoot.rayBullet.variance;
            t.set_local_rotation(rest * eng::euler({eng::random_range(-v, v), eng::random_range(-v, v), 0.0f}));
        }
        fire_ray(t.position(), target);
    }
    if (rays > 1) t.set_local_rotation(rest);
    AttackParticleEffect();
    return true;
}

// Runs once per ray, so damage and push add up: five rays of damage 2 that all hit deal 10. A miss
// does nothing.
void AIAttack::fire_ray(eng::Vec3 origin, eng::Vec3 target) {
    eng::RaycastHit hit;
    if (!cast(origin, target, shoot.attackRange, kit_ray_mask, hit)) return;
    SendDamage(hit, shoot.rayBullet.damage);
    eng::GameObject* point = attackPoint.get() ? attackPoint.get() : owner.get();
    if (eng::Rigidbody* body = hit.rigidbody.get(); body && point)
        body->add_force_at_position(point->transform().forward() * shoot.attackImpulse, hit.point,
                                    eng::ForceMode::impulse);
}

bool AIAttack::Impact(eng::Vec3 target) {
    if (!Delay(melee.delay, s_Delay[1])) return false;
    eng::GameObject* point = attackPoint.get() ? attackPoint.get() : owner.get();
    if (!point) return false;
    if (eng::AudioSource* a = audioSource.get(); a && !melee.attackSound.empty()) a->play_one_shot(melee.attackSound);
    eng::RaycastHit hit;
    // A blow that meets nothing still counts as made, hence true. All layers are searched here, so
    // other soldiers' bodies can stop the blow, though SendDamage spares them.
    if (!cast(point->transform().position(), target, melee.attackRange, eng::all_layers, hit)) return true;
    SendDamage(hit, melee.rayBullet.damage);
    if (eng::Rigidbody* body = hit.rigidbody.get())
        body->add_force_at_position(point->transform().forward() * melee.attackImpulse, hit.point,
                                    eng::ForceMode::impulse);
    return true;
}

bool AIAttack::cast(eng::Vec3 origin, eng::Vec3 target, float range, unsigned mask, eng::RaycastHit& out) const {
    const eng::Vec3 dir = eng::normalized(target - origin);
    // A target exactly at the origin gives no direction to cast along, which counts as a miss.
    if (eng::sq_magnitude(dir) == 0.0f) return false;
    const eng::GameObject* self = owner.get();
    static std::vector<eng::RaycastHit> hits;  // reused: nothing in the loop casts again
    eng::physics().raycast_all(origin, dir, range, mask, hits);
    // Takes the first usable entry without comparing distances, so it relies on raycast_all
    // listing the nearest hit first.
    for (eng::RaycastHit& h : hits) {
        eng::GameObject* o = h.object.get();
        if (!o) continue;
        // The soldier's own colliders never stop its rays, whatever layer they are on.
        if (self && (o == self || o->transform().is_child_of(*self))) continue;
        out = h;
        return true;
    }
    return false;
}

void AIAttack::SendDamage(const eng::RaycastHit& hit, int damage) {
    eng::GameObject* o = hit.object.get();
    if (!o) return;
    // Tag and health are both looked up on the root, so a hit on a limb's collider counts for the
    // whole character. Both must therefore sit on the root object.
    eng::GameObject& root = o->transform().root();
    if (root.compare_tag(tags::ai)) return;  // no friendly fire
    if (IHealthCallbacks* h = health_interface_of(root)) h->TakeDamage(damage);
}

void AIAttack::AttackParticleEffect() {
    if (eng::ParticleSystem* p = muzzleFlash.get()) p->play();
    if (eng::ParticleSystem* p = cartridgeEjection.get()) p->play();
}

}  // namespace Korvane
