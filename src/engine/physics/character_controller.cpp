/*
 * Moves a kinematic capsule by asking Bullet what it would hit, never by forces. Each move()
 * flushes pending rebuilds, sets up a Mover for that one call, frees the capsule from overlaps,
 * then sweeps it up, sideways and down in that order. Sweeps and overlap tests share one filter,
 * blocks(), plus the ignored pairs. The result goes to the transform, the flags, the velocity and
 * the Bullet object together. grounded_ carries over between calls, since it decides whether the
 * next move may climb a step.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/bullet_internal.h"

namespace eng {
namespace {

using physics_detail::Entry;
using physics_detail::entry_of;
using physics_detail::Impl;
using physics_detail::to_bt;
using physics_detail::to_vec;

// Each pass handles one surface; motion still left after the last pass is dropped.
constexpr int max_slides = 4;
constexpr int max_depenetration_steps = 4;

// Whether the controller's own sweeps and overlaps consider this collision object.
bool blocks(const Entry& self, const btCollisionObject* o) {
    // An object with no Entry, the controller itself, triggers and other colliders on the same
    // object never stop it.
    const Entry* e = entry_of(o);
    if (!e || e == &self || e->trigger || e->owner == self.owner) return false;
    // attach_root is the nearest enabled body or controller up the tree, so plain colliders under
    // the controller share its root and are skipped, while a child with its own Rigidbody has
    // another root and blocks. The first test matters because static objects under neither both
    // have an empty root.
    return !(self.attach_root && e->attach_root == self.attach_root);
}

// For a compound, Bullet gives the child index in m_triangleIndex, which picks the collider out of
// the body; -1 stands in when there is no shape info.
Collider* hit_collider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    return entry_of(o)->part(info ? info->m_triangleIndex : -1);
}

// distance runs along the sweep direction in world units, before the skin is taken off.
struct SweepHit {
    float distance = 0.0f;
    Vec3 normal{0.0f};
};

// Keeps the nearest hit that opposes the motion. Returning m_closestHitFraction unchanged rejects
// a hit without shortening the sweep.
struct Sweep : btCollisionWorld::ConvexResultCallback {
    const Impl* impl = nullptr;
    const Entry* self = nullptr;
    btVector3 dir;
    btVector3 normal{0, 0, 0};
    // Replaces Bullet's own group and mask test, so the filter groups set in add_entry have no say
    // here.
    bool needsCollision(btBroadphaseProxy* p) const override {
        return blocks(*self, static_cast<btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Without this a capsule resting against a wall or floor would be stopped by it while
        // moving along it.
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // grazing, or moving away
        Collider* c = hit_collider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (c && impl->is_ignored(*self->colliders.front(), *c)) return m_closestHitFraction;
        normal = n;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Finds the single deepest contact of the probe. depth starts at the caller's threshold, so push
// stays zero when no contact is deeper than that.
struct Penetration : btCollisionWorld::ContactResultCallback {
    const Impl* impl = nullptr;
    const Entry* self = nullptr;
    const btCollisionObject* probe = nullptr;
    float depth = 0.0f;  // most negative distance
    btVector3 push{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* p) const override {
        return blocks(*self, static_cast<btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the pair in either order; the other side's index and the sign of the
        // normal both depend on it.
        bool probe_first = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probe_first ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = entry_of(other)->part(probe_first ? index1 : index0);
        if (c && impl->is_ignored(*self->colliders.front(), *c)) return 0;
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            push = probe_first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;  // normal points from B to A
        }
        return 0;
    }
};

class Mover {
public:
    // A surface is ground when its normal's y reaches the cosine of the slope limit: 45 degrees
    // gives about 0.7071, less 0.0001 so that a slope exactly at the limit still counts.
    Mover(Impl& impl, const Entry& self, float skin, float slope_limit)
        : impl_(impl),
          self_(self),
          skin_(skin),
          min_ground_y_(std::cos(glm::radians(std::clamp(slope_limit, 0.0f, 90.0f))) - 1e-4f),
          capsule_(capsule_of(self)) {}

    std::optional<SweepHit> sweep(Vec3 from, Vec3 dir, float length) {
        if (length < 1e-6f) return std::nullopt;
        Sweep cb;
        cb.impl = &impl_;
        cb.self = &self_;
        cb.dir = to_bt(dir);
        btTransform a(btQuaternion::getIdentity(), to_bt(from));
        btTransform b(btQuaternion::getIdentity(), to_bt(from + dir * length));
        impl_.dynamics.convexSweepTest(&capsule_, a, b, cb, 0.0f);
        if (!cb.hasHit()) return std::nullopt;
        return SweepHit{cb.m_closestHitFraction * length, normalized(to_vec(cb.normal))};
    }

    // How far the capsule can go along dir, up to length, keeping the skin.
    float free_distance(Vec3 from, Vec3 dir, float length) {
        // Sweeps the skin's width further so the gap survives: with length 0.3 and skin 0.02, a
        // ceiling hit at 0.2 allows 0.18.
        auto hit = sweep(from, dir, length + skin_);
        return hit ? std::clamp(hit->distance - skin_, 0.0f, length) : length;
    }

    // Pushes the capsule out of whatever it overlaps (after a teleport or a moving wall).
    Vec3 depenetrate(Vec3 pos) {
        btCollisionObject probe;
        probe.setCollisionShape(&capsule_);
        for (int i = 0; i < max_depenetration_steps; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(pos)));
            Penetration cb;
            cb.impl = &impl_;
            cb.self = &self_;
            cb.probe = &probe;
            // Overlaps of up to a millimetre are left alone.
            cb.depth = -1e-3f;
            impl_.dynamics.contactTest(&probe, cb);
            if (cb.push.isZero()) break;
            // Only the deepest contact is resolved per step, as moving out of it may change the
            // others. A depth of -0.05 moves the capsule 0.0501.
            pos += normalized(to_vec(cb.push)) * (-cb.depth + 1e-4f);
        }
        return pos;
    }

    // Moves along `motion`, sliding along what it meets. Horizontal moves treat steep
    // surfaces as upright walls; downward moves stop on walkable ground.
    Vec3 slide(Vec3 pos, Vec3 motion, bool horizontal, unsigned& flags) {
        Vec3 first = normalized(motion);
        Vec3 remaining = motion;
        for (int i = 0; i < max_slides; ++i) {
            float len = magnitude(remaining);
            if (len < 1e-6f) break;
            Vec3 dir = remaining / len;
            auto hit = sweep(pos, dir, len + skin_);
            if (!hit) {
                pos += remaining;
                break;
            }
            // A surface already closer than the skin gives zero travel, never a step backwards.
            float travel = std::clamp(hit->distance - skin_, 0.0f, len);
            pos += dir * travel;
            bool ground = hit->normal.y >= min_ground_y_;
            flags |= ground ? CharacterController::collided_below
                     : hit->normal.y < -0.5f ? CharacterController::collided_above
                                             : CharacterController::collided_sides;
            // Stopping here keeps a character from creeping down a slope it can stand on; on
            // steeper ground the loop goes on and it slides.
            if (!horizontal && dir.y < 0.0f && ground) break;
            Vec3 n = hit->normal;
            // Flattening the normal keeps a steep face from turning sideways motion into a climb.
            // Walkable ground keeps its full normal, so the motion follows the slope up.
            if (horizontal && !ground) n = normalized(Vec3(n.x, 0.0f, n.z));
            if (sq_magnitude(n) == 0.0f) break;
            Vec3 rest = dir * (len - travel);
            // Removes the part going into the surface. With 0.6 left along X and the normal
            // (-0.707, 0, 0.707), the rest becomes (0.3, 0, 0.3).
            rest -= n * dot(rest, n);
            // Ends the move once sliding no longer makes headway in the first direction, which
            // stops back-and-forth motion in corners.
            if (dot(rest, first) <= 1e-6f) break;
            remaining = rest;
        }
        return pos;
    }

private:
    static btCapsuleShape capsule_of(const Entry& e) {
        const auto& c = static_cast<const btCapsuleShape&>(*e.shape);
        // The constructor takes the cylinder's full height without the caps, hence the doubling:
        // radius 0.5 and height 2 give a half height of 0.5 and pass 1.
        return btCapsuleShape(c.getRadius(), 2.0f * c.getHalfHeight());
    }
    Impl& impl_;
    const Entry& self_;
    float skin_;
    float min_ground_y_;
    btCapsuleShape capsule_;
};

}  // namespace

// Registers center itself instead of calling the Collider base, so is_trigger is not a field here;
// build_single ignores that flag for controllers too.
void CharacterController::describe(Describe<CharacterController>& d) {
    d.field("center", &CharacterController::center);
    d.field("height", &CharacterController::height);
    d.field("radius", &CharacterController::radius);
    d.field("slope_limit", &CharacterController::slope_limit);
    d.field("step_offset", &CharacterController::step_offset);
    d.field("skin_width", &CharacterController::skin_width);
}

ShapeSpec CharacterController::shape_spec() const {
    return {ShapeSpec::Kind::capsule, center, Vec3(radius, height, 0.0f), 1};
}

unsigned CharacterController::move(Vec3 motion) {
    if (!is_active_and_enabled() || !physics_) {
        log_warning("CharacterController.move on " + game_object().name() + ", which is not active");
        return collided_none;
    }
    Impl& impl = physics_->impl();
    // Pending rebuilds may replace or create entry_, so it is read only after this.
    impl.flush();
    // entry_ stays null when no shape could be made. One NaN or infinite component makes the sum
    // non-finite. Both early returns leave the last move's flags and velocity as they were.
    if (!entry_ || !std::isfinite(motion.x + motion.y + motion.z)) return collided_none;
    Mover mover(impl, *entry_, std::max(skin_width, 1e-4f), slope_limit);
    Transform& t = transform();
    Vec3 start = t.position() + center;
    Vec3 pos = mover.depenetrate(start);
    unsigned flags = collided_none;

    Vec3 horizontal(motion.x, 0.0f, motion.z);
    float lift = 0.0f;
    // Steps are climbed by raising the capsule, moving it sideways and setting it down again. An
    // airborne controller gets no lift.
    if (grounded_ && step_offset > 0.0f && sq_magnitude(horizontal) > 1e-12f)
        lift = mover.free_distance(pos, vec_up, step_offset);
    pos.y += lift;
    if (motion.y > 0.0f) pos = mover.slide(pos, Vec3(0.0f, motion.y, 0.0f), false, flags);
    pos = mover.slide(pos, horizontal, true, flags);
    // Takes back the lift along with any downward motion: lift 0.3 and motion.y -0.1 sweep down
    // 0.4.
    float down = lift + std::max(0.0f, -motion.y);
    if (down > 0.0f) pos = mover.slide(pos, Vec3(0.0f, -down, 0.0f), false, flags);

    // Comes from this call's sweeps alone, so a move with neither lift nor downward motion clears
    // it unless the sideways sweep met walkable ground.
    grounded_ = (flags & collided_below) != 0;
    flags_ = flags;
    t.set_position(pos - center);
    const TimeState& time = game_object().world().time();
    float dt = time.in_fixed_step ? time.fixed_delta : time.delta;
    // Measured from before depenetrate, so being pushed out of an overlap counts as velocity too.
    velocity_ = dt > 0.0f ? (pos - start) / dt : Vec3(0.0f);
    // The Bullet object follows at once, so a sweep or query later in the same step meets the
    // capsule at its new place.
    entry_->pose_position = t.position();
    entry_->pose_rotation = t.rotation();
    impl.place(*entry_, entry_->pose_position, entry_->pose_rotation);
    return flags;
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::CharacterController, "CharacterController")
