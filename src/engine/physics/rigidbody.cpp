/*
 * Lets game code read and drive a simulated body through its component. Access to the body goes
 * through live_entry, which first flushes pending changes, so a component enabled a moment ago can
 * already find its body. Without a body, velocities and pose come from the component's fields and
 * its Transform, and forces are dropped. move_position and move_rotation only store a target,
 * which the next sync writes to the object.
 */
#include "engine/physics/rigidbody.h"

#include "engine/describe.h"
#include "engine/physics/bullet_internal.h"

namespace eng {
namespace {

using physics_detail::to_bt;
using physics_detail::to_vec;

btRigidBody* rigid_of(physics_detail::Entry* e) { return e ? e->rigid() : nullptr; }

}  // namespace

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass);
    d.field("is_kinematic", &Rigidbody::is_kinematic);
    d.field("use_gravity", &Rigidbody::use_gravity);
    d.field("drag", &Rigidbody::drag);
    d.field("angular_drag", &Rigidbody::angular_drag);
    d.field("freeze_rotation", &Rigidbody::freeze_rotation);
    d.field("sleep_velocity", &Rigidbody::sleep_velocity);
    d.field("sleep_angular_velocity", &Rigidbody::sleep_angular_velocity);
    d.method<&Rigidbody::wake_up>("WakeUp");
}

void Rigidbody::on_enable() { physics(game_object().world()).body_changed(*this); }

void Rigidbody::on_disable() {
    // physics_ is null until the component has been enabled once; before that there is nothing to
    // regroup.
    if (physics_) physics_->body_changed(*this);
}

physics_detail::Entry* Rigidbody::live_entry() const {
    if (!physics_) return nullptr;
    // The flush can replace or remove the entry, so entry_ must be read after it, and callers
    // should not keep the pointer.
    physics_->impl().flush();
    return entry_;
}

Vec3 Rigidbody::velocity() const {
    btRigidBody* b = rigid_of(live_entry());
    return b ? to_vec(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(Vec3 v) {
    // Stored even without a body, so that velocity() returns it until there is one.
    velocity_ = v;
    if (btRigidBody* b = rigid_of(live_entry()); b && !is_kinematic) {
        b->setLinearVelocity(to_bt(v));
        // Setting a velocity does not wake a sleeping body, which would then not move.
        b->activate(true);
    }
}

Vec3 Rigidbody::angular_velocity() const {
    btRigidBody* b = rigid_of(live_entry());
    return b ? to_vec(b->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
    angular_velocity_ = w;
    if (btRigidBody* b = rigid_of(live_entry()); b && !is_kinematic) {
        b->setAngularVelocity(to_bt(w));
        b->activate(true);
    }
}

void Rigidbody::add_force(Vec3 f, ForceMode mode) {
    btRigidBody* b = rigid_of(live_entry());
    if (!b || is_kinematic) return;
    btVector3 v = to_bt(f);
    // Bullet stores the inverse mass. Zero there means immovable, and m = 0 then cancels the
    // acceleration.
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    // Forces act over the coming step, impulses at once. With mass 2, a step of 0.02 and a value
    // of 10, the speed changes by 0.1 for force, 0.2 for acceleration, 5 for impulse and 10 for
    // velocity_change.
    switch (mode) {
        case ForceMode::force: b->applyCentralForce(v); break;
        case ForceMode::acceleration: b->applyCentralForce(v * m); break;
        case ForceMode::impulse: b->applyCentralImpulse(v); break;
        case ForceMode::velocity_change: b->setLinearVelocity(b->getLinearVelocity() + v); break;
    }
    b->activate(true);
}

void Rigidbody::add_force_at_position(Vec3 f, Vec3 position, ForceMode mode) {
    btRigidBody* b = rigid_of(live_entry());
    if (!b || is_kinematic) return;
    btVector3 v = to_bt(f);
    // Bullet expects the point as a world-space offset from the centre of mass; the further off it
    // lies, the more the push turns the body.
    btVector3 arm = to_bt(position) - b->getCenterOfMassPosition();
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::force: b->applyForce(v, arm); break;
        case ForceMode::acceleration: b->applyForce(v * m, arm); break;
        case ForceMode::impulse: b->applyImpulse(v, arm); break;
        // Multiplying by the mass cancels Bullet's division, so the centre gains exactly v, plus
        // the spin from the arm.
        case ForceMode::velocity_change: b->applyImpulse(v * m, arm); break;
    }
    b->activate(true);
}

void Rigidbody::add_torque(Vec3 t, ForceMode mode) {
    btRigidBody* b = rigid_of(live_entry());
    if (!b || is_kinematic) return;
    btVector3 v = to_bt(t);
    switch (mode) {
        case ForceMode::force: b->applyTorque(v); break;
        // Inverting the inverse inertia gives the inertia, which turns the wanted angular
        // acceleration into a torque.
        case ForceMode::acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * v); break;
        case ForceMode::impulse: b->applyTorqueImpulse(v); break;
        // Setting the velocity directly bypasses the angular factor, so it is applied by hand;
        // otherwise freeze_rotation would not hold here.
        case ForceMode::velocity_change: b->setAngularVelocity(b->getAngularVelocity() + v * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::add_explosion_force(float force, Vec3 position, float radius, float upwards_modifier, ForceMode mode) {
    btRigidBody* b = rigid_of(live_entry());
    if (!b || is_kinematic) return;
    Vec3 here = to_vec(b->getCenterOfMassPosition());
    float dist = distance(here, position);
    // A radius of zero or less means no limit and no falloff.
    if (radius > 0.0f && dist > radius) return;
    // The modifier lowers the source for the direction only, which tilts the push upwards;
    // distance and falloff use the real position.
    Vec3 dir = normalized(here - (position - vec_up * upwards_modifier));
    // A body exactly at the source has no direction away from it and is thrown straight up.
    if (sq_magnitude(dir) == 0.0f) dir = vec_up;
    // Linear falloff: a force of 100 with radius 10 at distance 4 gives 60, and at the rim
    // nothing.
    float falloff = radius > 0.0f ? 1.0f - dist / radius : 1.0f;
    add_force(dir * (force * falloff), mode);
}

// Takes effect at the next sync; a second call before then replaces the first.
void Rigidbody::move_position(Vec3 p) { target_position_ = p; }
void Rigidbody::move_rotation(Quat q) { target_rotation_ = glm::normalize(q); }

Vec3 Rigidbody::position() const {
    btRigidBody* b = rigid_of(live_entry());
    // The body's pose, not the object's: a Transform moved since the last sync does not show here
    // yet.
    return b ? to_vec(b->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    btRigidBody* b = rigid_of(live_entry());
    return b ? glm::normalize(physics_detail::to_quat(b->getWorldTransform().getRotation())) : transform().rotation();
}

bool Rigidbody::is_sleeping() const {
    btRigidBody* b = rigid_of(live_entry());
    // A body that is only about to fall asleep still counts as awake, and without a body the
    // answer is false.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wake_up() {
    if (btRigidBody* b = rigid_of(live_entry())) b->activate(true);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Rigidbody, "Rigidbody")
