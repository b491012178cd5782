// PhysicsWorld: the system hooks, the step and the registration of components.
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/physics/bullet_internal.h"

namespace eng {
namespace physics_detail {

// Impl passes itself while still under construction, so only the pointer may be kept here; its
// members must not be used yet.
Dispatcher::Dispatcher(btCollisionConfiguration* config, Impl* owner) : btCollisionDispatcher(config), impl(owner) {
    setNearCallback(&near_callback);
}

// The dynamics world keeps pointers to the dispatcher, broadphase, solver and configuration, so
// they must be declared before it and so outlive it.
Impl::Impl(World& w, PhysicsWorld& o)
    : world(w),
      owner(o),
      dispatcher(&config, this),
      dynamics(&dispatcher, &broadphase, &solver, &config) {
    dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    dynamics.setForceUpdateAllAabbs(false);  // static geometry only moves through place()
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
}

Impl::~Impl() {
    // Joints go first, since their constraints refer to the bodies that the entries own.
    for (auto& je : joints) release(*je);
    while (!entries.empty()) remove_entry(*entries.back());
}

}  // namespace physics_detail

using physics_detail::Impl;

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world, *this)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& physics(World& w) {
    return *w.system<PhysicsWorld>();
}

PhysicsWorld& physics() { return physics(world()); }

// The first flush brings in components changed since the last step; the second rebuilds what the
// sync found changed. Poses are written back before pairs are compared, so event hooks find the
// objects where the step left them.
void PhysicsWorld::fixed_step(float dt) {
    Impl& m = *impl_;
    m.fixed_dt = dt;
    m.flush();
    m.sync_before_step();
    m.flush();
    // Zero substeps makes Bullet take one step of exactly dt, with no time carried over and no
    // interpolation.
    m.dynamics.stepSimulation(dt, 0, dt);
    m.write_back();
    m.gather_pairs();
    m.diff_and_dispatch();
}

// The same preparation as a step, without simulating. It also consumes pending move_position and
// move_rotation targets.
void PhysicsWorld::sync_transforms() {
    impl_->flush();
    impl_->sync_before_step();
    impl_->flush();
}

void PhysicsWorld::on_component_destroyed(Component& c) {
    Impl& m = *impl_;
    if (auto* col = component_cast<Collider>(&c)) {
        // Done even for a collider that was never enabled, as a pair can be ignored before that.
        // The other clean-up needs physics_, which is set on first enabling.
        m.forget_ignores(*col);
        if (col->physics_) m.drop_collider(*col, true);
    } else if (auto* rb = component_cast<Rigidbody>(&c)) {
        if (rb->entry_) m.remove_entry(*rb->entry_);
        if (rb->physics_) m.mark_subtree_dirty(rb->game_object());
    } else if (auto* j = component_cast<Joint>(&c)) {
        if (j->physics_) m.remove_joint(*j);
    }
}

void PhysicsWorld::on_scene_loaded() {
    Impl& m = *impl_;
    m.flush();
    // Pairs whose colliders went with the old scene end silently.
    std::erase_if(m.pairs, [&](const physics_detail::Pair& p) {
        return !m.world.resolve(p.a) || !m.world.resolve(p.b);
    });
}

void PhysicsWorld::collider_enabled(Collider& c) {
    c.physics_ = this;
    // A controller also groups the colliders beneath it, so its whole subtree must be regrouped; a
    // plain collider concerns its own object only.
    if (component_cast<CharacterController>(&c)) impl_->mark_subtree_dirty(c.game_object());
    else impl_->mark_dirty(c.game_object());
}

void PhysicsWorld::collider_disabled(Collider& c) {
    impl_->drop_collider(c, true);
    if (component_cast<CharacterController>(&c)) impl_->mark_subtree_dirty(c.game_object());
}

void PhysicsWorld::joint_enabled(Joint& j) {
    j.physics_ = this;
    impl_->add_joint(j);
}

void PhysicsWorld::joint_disabled(Joint& j) { impl_->remove_joint(j); }

int PhysicsWorld::joint_count() const {
    impl_->flush();
    int holding = 0;
    // A joint can be registered without a constraint; only those that have one are counted.
    for (const auto& je : impl_->joints) holding += je->constraint ? 1 : 0;
    return holding;
}

void PhysicsWorld::body_changed(Rigidbody& b) {
    b.physics_ = this;
    // The old entry goes at once, while its colliders wait for the next flush to be regrouped,
    // with or without this body.
    if (b.entry_) impl_->remove_entry(*b.entry_);
    impl_->mark_subtree_dirty(b.game_object());
}

Vec3 PhysicsWorld::gravity() const { return physics_detail::to_vec(impl_->dynamics.getGravity()); }

void PhysicsWorld::set_gravity(Vec3 g) {
    impl_->dynamics.setGravity(physics_detail::to_bt(g));
    // Bullet passes new world gravity to active bodies only, so sleeping ones are set and woken
    // here. Bodies with use_gravity off keep their zero.
    for (auto& e : impl_->entries)
        if (e->body && e->body->use_gravity && e->motion == physics_detail::Motion::dynamic) {
            e->rigid()->setGravity(physics_detail::to_bt(g));
            e->rigid()->activate(true);
        }
}

int PhysicsWorld::object_count() const {
    impl_->flush();
    return static_cast<int>(impl_->entries.size());
}

int PhysicsWorld::candidate_pair_count() const {
    impl_->flush();
    return impl_->dynamics.getPairCache()->getNumOverlappingPairs();
}

// No flush here, unlike the other counts: pairs change with steps, not with registration.
int PhysicsWorld::touching_pair_count() const { return static_cast<int>(impl_->pairs.size()); }

}  // namespace eng
