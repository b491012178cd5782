// Keeping Bullet and the objects in step: before a step, kinematic bodies and
// moved colliders take their object's pose (and changed shapes or settings are
// rebuilt); after it, dynamic bodies write their pose back to their object.
#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics/bullet_internal.h"

namespace eng::physics_detail {
namespace {

// The braces fill BodySettings by position, so this order must match its fields. sync_before_step
// compares the result with the copy in the entry, so a setting left out here would not reach
// Bullet when it changes.
BodySettings settings_of(const Rigidbody& rb) {
    return {rb.mass,         rb.is_kinematic,    rb.use_gravity,
            rb.drag,         rb.angular_drag,    rb.freeze_rotation,
            rb.sleep_velocity, rb.sleep_angular_velocity};
}

// True when the entry has to be rebuilt, not just adjusted. A child collider that merely moved
// does not count here: sync_parts patches that in place.
bool shape_changed(const Entry& e, Vec3 scale) {
    if (e.owner->is_static() != e.was_static) return true;
    // An entry with a body checks the scale of each part's object, since a child can be scaled
    // alone; one without a body checks only its owner's scale.
    if (e.body) {
        if (e.body->is_kinematic != e.settings.kinematic) return true;
        for (const PartPose& p : e.part_poses)
            if (p.object->transform().lossy_scale() != p.scale) return true;
    } else if (scale != e.pose_scale) {
        return true;
    }
    for (std::size_t i = 0; i < e.colliders.size(); ++i) {
        const Collider& c = *e.colliders[i];
        // specs runs parallel to colliders: index i is the same collider in both.
        if (c.shape_spec() != e.specs[i]) return true;
        // The trigger flag is held once for the whole entry, so one collider that differs from it
        // forces a rebuild. On a controller is_trigger has no effect.
        bool trigger = c.is_trigger && !e.controller;
        if (trigger != e.trigger) return true;
    }
    return false;
}

// Exact comparison without tolerance. It works because the stored pose is set from values read
// from the Transform, so an untouched object compares equal.
bool same_pose(const Entry& e, Vec3 p, Quat q) { return p == e.pose_position && q == e.pose_rotation; }

}  // namespace

// Expects pending changes to be flushed beforehand, and needs a flush afterwards to rebuild the
// entries it marks dirty.
void Impl::sync_before_step() {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = *entries[i];
        Transform& t = e.owner->transform();
        Vec3 p = t.position();
        Quat q = t.rotation();
        // Tested before anything else, because the pose and settings of an entry about to be
        // rebuilt need no patching. A pending move target is not consumed on this path.
        if (shape_changed(e, t.lossy_scale())) {
            mark_dirty(*e.owner);
            continue;
        }
        if (!e.body) {
            if (same_pose(e, p, q)) continue;
            place(e, p, q);
            e.pose_position = p;
            e.pose_rotation = q;
            // A sleeping body would not notice that the geometry under it has moved, and would
            // stay hanging in the air.
            if (e.motion == Motion::fixed) wake_touching(e);
            continue;
        }
        Rigidbody& rb = *e.body;
        btRigidBody& b = *e.rigid();
        if (!(settings_of(rb) == e.settings)) apply_settings(e);
        sync_parts(e);
        // The target goes to the object first; a missing half is filled with the current pose.
        // Then p and q are read again, so the comparison below sees the move and hands it to
        // Bullet.
        if (rb.target_position_ || rb.target_rotation_) {
            t.set_position_and_rotation(rb.target_position_.value_or(p), rb.target_rotation_.value_or(q));
            rb.target_position_.reset();
            rb.target_rotation_.reset();
            p = t.position();
            q = t.rotation();
        }
        // write_back stores the pose it gave the object, so a difference here means that something
        // other than the simulation moved it.
        if (!same_pose(e, p, q)) {
            btTransform pose = to_bt(p, q);
            b.setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose, because Bullet derives its
            // velocity from the distance between that pose and the new one.
            if (e.motion == Motion::dynamic) {
                b.setInterpolationWorldTransform(pose);  // a teleport, not a motion
                b.activate(true);
            }
            // Bullet refreshes the bounds of active objects only, as forced updates are switched
            // off, so a moved object is refreshed here.
            dynamics.updateSingleAabb(&b);
            e.pose_position = p;
            e.pose_rotation = q;
        }
        // Taken before the step, since the solver changes velocities when bodies touch.
        e.step_velocity = to_vec(b.getLinearVelocity());
    }
}

// The two passes must keep this order: the second reads transforms that the first has just moved
// through their parents.
void Impl::write_back() {
    for (auto& up : entries) {
        Entry& e = *up;
        // Kinematic bodies are led by their object, and sleeping bodies have not moved.
        if (e.motion != Motion::dynamic || !e.body || !e.rigid()->isActive()) continue;
        const btTransform& pose = e.rigid()->getWorldTransform();
        Transform& t = e.owner->transform();
        t.set_position_and_rotation(to_vec(pose.getOrigin()), glm::normalize(to_quat(pose.getRotation())));
        // Read back from the Transform rather than copied from Bullet: rounding on the way would
        // look like a move and make the next sync teleport the body.
        e.pose_position = t.position();
        e.pose_rotation = t.rotation();
    }
    // Triggers and meshes on a dynamic body's object follow it at once.
    for (auto& up : entries) {
        Entry& e = *up;
        if (!e.follows_body) continue;
        Transform& t = e.owner->transform();
        Vec3 p = t.position();
        Quat q = t.rotation();
        if (same_pose(e, p, q)) continue;
        place(e, p, q);
        e.pose_position = p;
        e.pose_rotation = q;
    }
}

// Colliders on a body's children follow those children (animated hit boxes).
void Impl::sync_parts(Entry& e) {
    // The cast requires every entry with a body to have a compound shape, whose child i belongs to
    // part_poses[i].
    auto& compound = static_cast<btCompoundShape&>(*e.shape);
    bool moved = false;
    for (std::size_t i = 0; i < e.part_poses.size(); ++i) {
        PartPose& p = e.part_poses[i];
        if (p.object == e.owner) continue;
        PartPose now = relative_pose(*e.owner, *p.object);
        // The absolute value treats q and -q as the same rotation. Turns below roughly 0.05
        // degrees are skipped, but p keeps the last applied pose, so a slow drift adds up until it
        // is applied.
        if (approx_equal(now.position, p.position) && std::abs(glm::dot(now.rotation, p.rotation)) > 1.0f - 1e-7f) continue;
        p.position = now.position;
        p.rotation = now.rotation;
        // The false puts off recomputing the bounds, which is done once after the loop for all
        // moved parts.
        compound.updateChildTransform(static_cast<int>(i), part_transform(p), false);
        moved = true;
    }
    if (!moved) return;
    compound.recalculateLocalAabb();
    dynamics.updateSingleAabb(e.object.get());
}

void Impl::apply_settings(Entry& e) {
    Rigidbody& rb = *e.body;
    btRigidBody& b = *e.rigid();
    BodySettings s = settings_of(rb);
    // Switching between kinematic and dynamic does not come through here for mass: shape_changed
    // catches it first and has the entry rebuilt.
    if (!rb.is_kinematic && s.mass != e.settings.mass) {
        float mass = s.mass;
        // Written as a negation so that NaN is caught too. The entry later stores the mass as
        // given, so a mass of 0 does not warn again each step.
        if (!(mass > 0.0f)) {
            log_warning("Rigidbody on " + e.owner->name() + ": mass must be positive; using 0.001");
            mass = 0.001f;
        }
        btVector3 inertia(0.4f * mass, 0.4f * mass, 0.4f * mass);
        if (!e.parts.empty()) e.shape->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
        b.updateInertiaTensor();
    }
    if (rb.is_kinematic || !rb.use_gravity) {
        // Without the flag, a later change of the world's gravity would overwrite the zero set
        // here.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    } else {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(dynamics.getGravity());
    }
    // The damping depends on the step length, so fixed_step stores dt before it syncs.
    b.setDamping(damping_for(rb.drag, fixed_dt), damping_for(rb.angular_drag, fixed_dt));
    b.setAngularFactor(rb.freeze_rotation ? 0.0f : 1.0f);
    b.setSleepingThresholds(std::max(0.0f, rb.sleep_velocity), std::max(0.0f, rb.sleep_angular_velocity));
    if (e.motion == Motion::dynamic) b.activate(true);
    e.settings = s;
}

void Impl::wake_touching(const Entry& e) {
    for (const Pair& p : pairs) {
        for (Collider* c : e.colliders) {
            // The collider at the other end of the pair, or an empty id if c is not in it.
            ComponentId other = p.a == c->id() ? p.b : p.b == c->id() ? p.a : ComponentId{};
            if (!other) continue;
            // The pairs date from the last step, so a collider may have been destroyed or taken
            // out of the simulation since.
            auto* oc = static_cast<Collider*>(world.resolve(other));
            if (oc && oc->entry_ && oc->entry_->motion == Motion::dynamic) oc->entry_->object->activate(true);
        }
    }
}

}  // namespace eng::physics_detail
