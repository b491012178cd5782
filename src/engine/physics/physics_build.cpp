// Building Bullet objects for colliders and bodies, and taking them down again.
// Any change to an object's colliders or body marks the object dirty; the next
// query or step rebuilds all of its Bullet objects at once.
#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics/bullet_internal.h"
#include "engine/terrain/heightfield.h"

namespace eng::physics_detail {
namespace {

// Holds only while the world still maps the id to this very component.
bool alive(World& w, const Component& c) { return w.resolve(c.id()) == &c; }

// Triangle meshes and heightfields are static geometry only.
bool is_static_shape(Collider& c) { return component_cast<MeshCollider>(&c) || component_cast<Heightfield>(&c); }

// Colliders that fail this get a collision object of their own from build_single, even on a body's
// object.
bool joins_body(Collider& c) {
    return !c.is_trigger && !is_static_shape(c) && !component_cast<CharacterController>(&c);
}

// Disabled colliders count as well, since the test is on type alone.
bool has_collider(const GameObject& o) {
    for (int i = 0; i < o.component_count(); ++i)
        if (component_cast<Collider>(&o.component_at(i))) return true;
    return false;
}

// Returns the first component of type T that is both alive and enabled, or null.
template <class T>
T* enabled(World& w, const GameObject& o) {
    for (int i = 0; i < o.component_count(); ++i)
        if (auto* t = component_cast<T>(&o.component_at(i)); t && alive(w, *t) && t->is_active_and_enabled()) return t;
    return nullptr;
}

// The objects a body's rebuild covers: its own and its children's, down to (not
// into) children with a Rigidbody or CharacterController of their own.
void collect_unit(World& w, GameObject& o, bool top, std::vector<GameObject*>& out) {
    // top lets the unit's own object through, which would otherwise stop the walk at its own
    // Rigidbody.
    if (!top && (enabled<Rigidbody>(w, o) || enabled<CharacterController>(w, o))) return;
    out.push_back(&o);
    Transform& t = o.transform();
    for (int i = 0; i < t.child_count(); ++i)
        if (GameObject* c = t.child(i)) collect_unit(w, *c, false, out);
}

// Takes an entry's Bullet objects down (in the order its destructor would) and sets it back
// to a new entry's state; its lists keep their room.
void empty_entry(Entry& e) {
    // The entry must be out of the Bullet world by now, because its collision object is destroyed
    // here. take_entry hands the entry out again as new, so a field added to Entry needs its reset
    // in this list.
    e.part_poses.clear();
    e.specs.clear();
    e.colliders.clear();
    e.mesh.reset();
    e.parts.clear();
    e.shape.reset();
    e.object.reset();
    e.offset = btTransform::getIdentity();
    e.owner = nullptr;
    e.body = nullptr;
    e.controller = nullptr;
    e.motion = Motion::fixed;
    e.trigger = false;
    e.was_static = false;
    e.follows_body = false;
    e.settings = BodySettings{};
    e.attach_root = ObjectId{};
    e.pose_position = Vec3(0.0f);
    e.pose_rotation = Quat(1, 0, 0, 0);
    e.pose_scale = Vec3(1.0f);
    e.step_velocity = Vec3(0.0f);
    e.slot = 0;
    e.layer_bits = 0;
    e.layer_stamp = 0;
    e.layers_known = false;
}

}  // namespace

// Gives the part's pose in the body's rotated frame but in world units, because scale goes into
// the shape instead. With the body at (5, 0, 0) turned 90 degrees about Y, a part at (5, 0, -1)
// lands at (1, 0, 0).
PartPose relative_pose(const GameObject& body, GameObject& part) {
    PartPose p;
    p.object = &part;
    p.scale = part.transform().lossy_scale();
    if (&part == &body) return p;
    Quat inv = glm::inverse(body.transform().rotation());
    p.position = inv * (part.transform().position() - body.transform().position());
    p.rotation = glm::normalize(inv * part.transform().rotation());
    return p;
}

// The shape's own centre offset applies last, inside the part's frame.
btTransform part_transform(const PartPose& p) { return to_bt(p.position, p.rotation) * p.center; }

// Finds the object whose rebuild covers o: the nearest one upwards with an enabled Rigidbody. With
// no body, or with a controller in between, o is its own unit. It must agree with collect_unit on
// where a body's reach ends.
GameObject& Impl::unit_of(GameObject& o) const {
    for (GameObject* g = &o; g; g = g->transform().parent()) {
        if (enabled<Rigidbody>(world, *g)) return *g;
        if (enabled<CharacterController>(world, *g)) break;
    }
    return o;
}

// Stores the id, not a pointer, so an object destroyed before the flush simply fails to resolve.
// Duplicates are fine; flush drops them.
void Impl::mark_dirty(GameObject& o) { dirty.push_back(o.id()); }

void Impl::mark_subtree_dirty(GameObject& o) {
    if (has_collider(o) || enabled<Rigidbody>(world, o)) mark_dirty(o);
    Transform& t = o.transform();
    for (int i = 0; i < t.child_count(); ++i)
        if (GameObject* c = t.child(i)) mark_subtree_dirty(*c);
}

// Brings Bullet up to date with the components. Dirty objects are mapped to their units first, so
// five changed limbs of one body cost one rebuild.
void Impl::flush() {
    auto less = [](ObjectId a, ObjectId b) { return a.index != b.index ? a.index < b.index : a.serial < b.serial; };
    // A rebuild can mark further objects dirty, so rounds repeat until none are left, with a cap
    // of eight; anything beyond that waits for the next flush.
    for (int guard = 0; guard < 8 && !dirty.empty(); ++guard) {
        dirty_scratch.clear();
        for (ObjectId id : dirty)
            if (GameObject* o = world.resolve(id)) dirty_scratch.push_back(unit_of(*o).id());
        // Cleared before rebuilding, so marks made by rebuild() are kept for the next round.
        dirty.clear();
        // Sorting puts duplicates side by side for unique and makes the rebuild order independent
        // of the order of marking.
        std::sort(dirty_scratch.begin(), dirty_scratch.end(), less);
        dirty_scratch.erase(std::unique(dirty_scratch.begin(), dirty_scratch.end()), dirty_scratch.end());
        for (ObjectId id : dirty_scratch)
            if (GameObject* o = world.resolve(id)) rebuild(*o);
    }
    dirty_scratch.clear();
    // Joints come last because they need the bodies that the rebuilds above have just made.
    if (joints_pending) build_joints();
}

// Removes every entry the unit's components hold, then builds new ones from their current state.
// Each pending change takes this same path, whether a collider was added, disabled or moved to
// another parent.
void Impl::rebuild(GameObject& unit) {
    Rigidbody* rb = enabled<Rigidbody>(world, unit);
    // These lists are shared between calls to save allocations, so a rebuild must never start
    // another one; it marks the object dirty instead.
    RebuildLists& l = rebuild_lists;
    l.objects.clear();
    l.colliders.clear();
    l.bodies.clear();
    l.parts.clear();
    l.singles.clear();
    if (rb) collect_unit(world, unit, true, l.objects);
    else l.objects.push_back(&unit);
    for (GameObject* o : l.objects) o->get_components(l.colliders);
    unit.get_components(l.bodies);
    for (Rigidbody* b : l.bodies)
        if (b->entry_) remove_entry(*b->entry_);
    for (Collider* c : l.colliders) {
        // remove_entry clears entry_ on every collider of a compound, so its other parts are
        // skipped here.
        if (!c->entry_) continue;
        // The owner must be read before remove_entry, which resets the entry.
        GameObject* other_body = c->entry_->is_body() && c->entry_->owner != &unit ? c->entry_->owner : nullptr;
        remove_entry(*c->entry_);
        if (other_body) mark_dirty(*other_body);  // that body loses this collider
    }
    // Checked only after the removals, so an inactive or dying unit ends up with nothing in the
    // world.
    if (!unit.active_in_hierarchy() || unit.destroy_pending()) return;

    for (Collider* c : l.colliders) {
        if (!alive(world, *c) || !c->is_active_and_enabled()) continue;
        c->physics_ = &owner;
        (rb && joins_body(*c) ? l.parts : l.singles).push_back(c);
    }
    // Runs even when parts is empty: a body without colliders still gets an entry and moves.
    if (rb) build_body(*rb, l.parts);
    for (Collider* c : l.singles) build_single(*c, rb);
}

// Returns the id of the nearest object, o included, with an enabled body or controller, or an
// empty id. Unlike unit_of, it lets a controller count as a root, which is how blocks() recognises
// a character's own children.
ObjectId Impl::attach_root_of(GameObject& o) const {
    for (GameObject* g = &o; g; g = g->transform().parent()) {
        for (int i = 0; i < g->component_count(); ++i) {
            Component& c = g->component_at(i);
            if ((component_cast<Rigidbody>(&c) || component_cast<CharacterController>(&c)) && c.is_active_and_enabled())
                return g->id();
        }
    }
    return {};
}

// Gives one collider its own collision object: static geometry, a trigger or a character
// controller. rb is the unit's enabled body, if it has one.
void Impl::build_single(Collider& c, Rigidbody* rb) {
    GameObject& o = c.game_object();
    Transform& t = o.transform();
    std::unique_ptr<Entry> e = take_entry();
    e->controller = component_cast<CharacterController>(&c);
    e->pose_scale = t.lossy_scale();
    ShapeSpec spec = c.shape_spec();
    // A controller's capsule ignores the object's scale, matching move(), which adds center
    // unscaled.
    e->shape = make_shape(spec, e->controller ? Vec3(1.0f) : e->pose_scale, c, e->mesh, e->offset);
    // No shape means no entry: the collider's entry_ stays null and the unused Entry goes back to
    // the spares.
    if (!e->shape) {
        empty_entry(*e);
        spare_entries.push_back(std::move(e));
        return;
    }
    if (rb && !c.is_trigger && !e->controller && is_static_shape(c))
        log_warning(c.type().name + " on " + o.name() + " cannot move with its Rigidbody; it stays static geometry");
    e->owner = &o;
    e->colliders = {&c};
    e->specs = {spec};
    e->trigger = c.is_trigger && !e->controller;
    e->was_static = o.is_static();
    // Controllers and triggers that may move are kinematic. A trigger stays fixed only on a static
    // object without a body, and solid colliders keep the default, fixed.
    if (e->controller || (e->trigger && (rb || !o.is_static()))) e->motion = Motion::kinematic;
    e->follows_body = rb && !rb->is_kinematic;
    e->attach_root = attach_root_of(o);
    e->pose_position = t.position();
    e->pose_rotation = t.rotation();

    e->object = std::make_unique<btCollisionObject>();
    btCollisionObject& co = *e->object;
    co.setCollisionShape(e->shape.get());
    int flags = e->motion == Motion::fixed ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps are still found, but the solver pushes nothing.
    if (e->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    co.setCollisionFlags(flags);
    if (e->motion == Motion::fixed) co.setActivationState(ISLAND_SLEEPING);
    else co.forceActivationState(DISABLE_DEACTIVATION);
    // Placed before joining the world, so the broadphase files it at the right spot from the
    // start.
    place(*e, e->pose_position, e->pose_rotation);
    Entry& added = add_entry(std::move(e));
    c.entry_ = &added;
    c.part_ = 0;
}

// Builds one rigid body whose compound shape holds all the parts. The compound's origin is the
// object's own pose, so no offset is needed between body and transform.
void Impl::build_body(Rigidbody& rb, const std::vector<Collider*>& parts) {
    GameObject& o = rb.game_object();
    Transform& t = o.transform();
    std::unique_ptr<Entry> e = take_entry();
    e->owner = &o;
    e->body = &rb;
    e->pose_scale = t.lossy_scale();
    e->pose_position = t.position();
    e->pose_rotation = t.rotation();
    e->motion = rb.is_kinematic ? Motion::kinematic : Motion::dynamic;
    e->was_static = o.is_static();
    e->attach_root = o.id();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (Collider* c : parts) {
        ShapeSpec spec = c->shape_spec();
        PartPose pose = relative_pose(o, c->game_object());
        std::unique_ptr<MeshData> no_mesh;
        auto shape = make_shape(spec, pose.scale, *c, no_mesh, pose.center);
        // A part without a shape is left out of every list, which keeps the indices in step.
        if (!shape) continue;
        // The same number indexes colliders, parts, specs, part_poses and the compound's children.
        // If the second of three shapes fails, the others get 0 and 1.
        c->part_ = static_cast<int>(e->colliders.size());
        compound->addChildShape(part_transform(pose), shape.get());
        e->parts.push_back(std::move(shape));
        e->colliders.push_back(c);
        e->specs.push_back(spec);
        e->part_poses.push_back(pose);
    }
    e->shape = std::move(compound);

    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, e->shape.get());
    info.m_startWorldTransform = to_bt(e->pose_position, e->pose_rotation);
    e->object = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *static_cast<btRigidBody*>(e->object.get());
    if (rb.is_kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
    e->settings.mass = -1.0f;  // forces apply_settings to set the mass
    apply_settings(*e);        // before joining the world, which files bodies by mass
    Entry& added = add_entry(std::move(e));
    if (!rb.is_kinematic) {
        // Restores the velocity that remove_entry saved, so a body keeps moving through a rebuild.
        body.setLinearVelocity(to_bt(rb.velocity_));
        body.setAngularVelocity(to_bt(rb.angular_velocity_));
        added.step_velocity = rb.velocity_;
        // An empty compound has no extent to derive the sweep sizes from.
        if (!added.parts.empty()) {
            // Small fast bodies (bullets, grenades) sweep instead of tunnelling.
            btVector3 lo, hi;
            added.shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = hi - lo;
            float smallest = std::min({ext.x(), ext.y(), ext.z()});
            // Bullet sweeps the body once it moves more than half its thinnest side in a step,
            // using a sphere that fits inside: a side of 0.2 gives a threshold of 0.1 and a radius
            // of 0.08.
            body.setCcdMotionThreshold(smallest * 0.5f);
            body.setCcdSweptSphereRadius(smallest * 0.4f);
        }
    }
    for (Collider* c : added.colliders) c->entry_ = &added;
    rb.entry_ = &added;
    // A joint may have been waiting for this body; flush builds joints after all the rebuilds.
    if (!joints.empty()) joints_pending = true;
}

// Reuses an emptied entry when there is one, which also saves its lists' storage.
std::unique_ptr<Entry> Impl::take_entry() {
    if (spare_entries.empty()) return std::make_unique<Entry>();
    std::unique_ptr<Entry> e = std::move(spare_entries.back());
    spare_entries.pop_back();
    return e;
}

// Takes ownership and puts the object into the Bullet world. The Entry stays at the same address,
// so the returned reference holds until remove_entry.
Entry& Impl::add_entry(std::unique_ptr<Entry> e) {
    Entry& ref = *e;
    ref.slot = entries.size();
    // Bullet's callbacks hand back only the collision object; this pointer leads from it to the
    // Entry.
    ref.object->setUserPointer(&ref);
    int group = ref.motion == Motion::fixed      ? btBroadphaseProxy::StaticFilter
                : ref.motion == Motion::kinematic ? btBroadphaseProxy::KinematicFilter
                                                   : btBroadphaseProxy::DefaultFilter;
    // Fixed objects are not paired with each other, since neither could move. Kinematic ones pair
    // with everything, so triggers can meet static geometry.
    int mask = ref.motion == Motion::fixed ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                           : btBroadphaseProxy::AllFilter;
    if (btRigidBody* b = ref.rigid()) dynamics.addRigidBody(b, group, mask);
    else dynamics.addCollisionObject(ref.object.get(), group, mask);
    entries.push_back(std::move(e));
    return ref;
}

// Takes the entry out of Bullet and clears the pointers its components hold to it. The entry is
// emptied for reuse, so callers must copy what they need from it beforehand.
void Impl::remove_entry(Entry& e) {
    wake_touching(e);
    // Constraints refer to the body, so they have to go before it does.
    if (e.is_body() && !joints.empty()) release_joints_of(e);
    if (btRigidBody* b = e.rigid()) {
        if (e.motion == Motion::dynamic) {
            // Saved for build_body to restore; a kinematic body keeps the values it already has.
            e.body->velocity_ = to_vec(b->getLinearVelocity());
            e.body->angular_velocity_ = to_vec(b->getAngularVelocity());
        }
        dynamics.removeRigidBody(b);
        e.body->entry_ = nullptr;
    } else {
        dynamics.removeCollisionObject(e.object.get());
    }
    for (Collider* c : e.colliders) c->entry_ = nullptr;
    std::size_t slot = e.slot;
    // Moves the last entry into the gap so the vector stays dense. Removing slot 1 of four puts
    // the entry from slot 3 there, and its slot must be updated to 1.
    if (slot + 1 != entries.size()) {
        std::swap(entries[slot], entries.back());
        entries[slot]->slot = slot;
    }
    empty_entry(*entries.back());
    spare_entries.push_back(std::move(entries.back()));
    entries.pop_back();
}

// Removes a collider right away instead of waiting for a flush. Exit events are given first, even
// when the collider has no entry.
void Impl::drop_collider(Collider& c, bool give_exits) {
    if (give_exits) give_exits_of(c);
    if (!c.entry_) return;
    Entry& e = *c.entry_;
    GameObject& o = *e.owner;
    // Read before remove_entry, which would reset it.
    bool shared = e.is_body();
    remove_entry(e);
    if (shared) mark_dirty(o);  // the body comes back without this collider
}

// Moves an entry's Bullet object to a world pose. A controller ignores the rotation and stays
// upright: only its offset is added to the position.
void Impl::place(Entry& e, Vec3 position, Quat rotation) {
    btTransform t = e.controller ? btTransform(btQuaternion::getIdentity(), to_bt(position) + e.offset.getOrigin())
                                 : to_bt(position, rotation) * e.offset;
    e.object->setWorldTransform(t);
    // There is no broadphase handle until the object has joined the world, as in build_single's
    // first call.
    if (e.object->getBroadphaseHandle()) dynamics.updateSingleAabb(e.object.get());
}

// Bullet multiplies velocity by (1 - damping)^dt each step; this picks the damping that makes that
// factor 1 / (1 + drag * dt). Drag 1 at dt 0.02 gives about 0.63 and a factor of 0.98 per step.
// Zero, negative or NaN input gives no damping.
float damping_for(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace eng::physics_detail
