/*
 * Carries one bullet through a flight that ends once. launch() aims it and starts the lifetime
 * timer, and update() moves it by a ray sweep. A hit found by the sweep or reported by
 * on_collision_enter() goes to hit(), which deals damage, sets off the blast and may return the
 * bullet to the pool. The spent_ flag is shared by both hit paths, so one flight lands one hit.
 */
#include "game/ai_kit/physics_bullet.h"

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"
#include "game/ai_kit/ai_attack.h"
#include "game/common/health_callbacks.h"

namespace Korvane {

void PhysicsBullet::describe(eng::Describe<PhysicsBullet>& d) {
    d.base<UPoolObject>();
    d.field("damage", &PhysicsBullet::damage);
    d.field("radius", &PhysicsBullet::radius);
    d.field("power", &PhysicsBullet::power);
    d.field("lifetime", &PhysicsBullet::lifetime);
    d.field("numberBullet", &PhysicsBullet::numberBullet);
    d.field("variance", &PhysicsBullet::variance);
    d.field("destroyOnHit", &PhysicsBullet::destroyOnHit);
    d.field("speed", &PhysicsBullet::speed);
    d.field("audioSource", &PhysicsBullet::audioSource);
}

void PhysicsBullet::Create() {
    UPoolObject::Create();
    spent_ = false;
}

// The direction's length does not matter, as only speed sets the pace. Stopping all routines first
// drops a timer left from an earlier flight of this reused object, which could otherwise end the
// new flight early. With no shooter, own() exempts nothing.
void PhysicsBullet::launch(eng::Vec3 direction, eng::GameObject* shooter) {
    shooter_ = shooter ? shooter->ref() : eng::ObjectRef();
    spent_ = false;
    velocity = eng::normalized(direction) * speed;
    stop_all_routines();
    start_routine(LifeTime(lifetime));
}

bool PhysicsBullet::own(const eng::GameObject& o) const {
    const eng::GameObject* s = shooter_.get();
    return s && o.transform().is_child_of(*s);
}

void PhysicsBullet::update() {
    if (spent_) return;
    // At speed 30 and a frame of 0.02 s the ray is 0.6 m long, exactly the distance the bullet
    // would move.
    const float step = eng::magnitude(velocity) * eng::delta_time();
    if (step <= 0.0f) return;
    const eng::Vec3 from = transform().position();
    const eng::Vec3 dir = eng::normalized(velocity);
    // Swept each frame, so a fast bullet cannot pass through a thin collider between two steps.
    static std::vector<eng::RaycastHit> hits;  // reused: the loop ends at the first hit it takes
    eng::physics().raycast_all(from, dir, step, kit_ray_mask, hits);
    for (const eng::RaycastHit& h : hits) {
        eng::GameObject* o = h.object.get();
        if (!o || own(*o)) continue;
        // The bullet is moved to the impact point before hit(), because ExplosionForce() centres
        // the blast on the transform.
        transform().set_position(h.point);
        hit(*o, h.point);
        return;
    }
    transform().set_position(from + dir * step);
}

void PhysicsBullet::on_collision_enter(const eng::Collision& collision) {
    eng::GameObject* o = collision.game_object.get();
    if (o && !spent_ && !own(*o)) hit(*o, collision.point);
}

void PhysicsBullet::hit(eng::GameObject& what, eng::Vec3 point) {
    (void)point;
    // Set before any damage is dealt, so a collision reported meanwhile is ignored. With
    // destroyOnHit off, the bullet stays where it struck until LifeTime() pushes it.
    spent_ = true;
    OnHitDamage(what, damage);
    ExplosionForce(power, radius);
    if (destroyOnHit) Push();
}

void PhysicsBullet::OnHitDamage(eng::GameObject& hit_object, int amount) {
    if (IHealthCallbacks* h = health_interface_of(hit_object)) h->TakeDamage(amount);
}

void PhysicsBullet::ExplosionForce(float blast_power, float blast_radius) {
    if (blast_radius <= 0.0f) return;
    const eng::Vec3 at = transform().position();
    // The blast spares kit soldiers' bodies, like their rays do. A blast set off by this one's
    // damage gets a buffer of its own.
    static std::vector<eng::Ref<eng::Collider>> shared;
    static int depth = 0;
    std::vector<eng::Ref<eng::Collider>> own_buffer;
    std::vector<eng::Ref<eng::Collider>>& caught = depth == 0 ? shared : own_buffer;
    // Raised before the query so that a nested call sees 1 and takes own_buffer; refilling the
    // shared vector would break the outer loop still walking it. Every way out below this line
    // must lower depth again.
    ++depth;
    eng::physics().overlap_sphere(at, blast_radius, kit_ray_mask, caught);
    for (const eng::Ref<eng::Collider>& ref : caught) {
        eng::Collider* c = ref.get();
        // Damage dealt earlier in this loop may have removed a collider, so each reference is
        // checked when its turn comes.
        if (!c) continue;
        if (IHealthCallbacks* h = health_interface_of(c->game_object())) h->TakeDamage(damage);
        if (eng::Rigidbody* body = c->attached_rigidbody())
            body->add_explosion_force(blast_power, at, blast_radius, 3.0f);
    }
    --depth;
}

eng::Routine PhysicsBullet::LifeTime(float time) {
    co_await eng::wait_seconds(time);
    Push();
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::PhysicsBullet, "PhysicsBullet")
