// Contact filtering and events: which Bullet pairs may touch, the ignore list,
// and the enter/exit events found by diffing the touching pairs after each step.
#include <algorithm>

#include "engine/describe.h"
#include "engine/physics/bullet_internal.h"

namespace eng::physics_detail {
namespace {

// Bullet's default near callback, with contact points of ignored pairs left out.
class FilteredResult : public btManifoldResult {
public:
    // Keeps a reference to the Impl, so it must not outlive it; near_callback makes one on the
    // stack for a single pair.
    FilteredResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const Impl& impl)
        : btManifoldResult(a, b), impl_(impl) {}
    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
        // The wrapper gives the whole body, and the shape index picks out the collider on it.
        // Ignoring works per collider, so other colliders on the same two bodies still get their
        // contact points.
        Collider* a = entry_of(m_body0Wrap->getCollisionObject())->part(m_index0);
        Collider* b = entry_of(m_body1Wrap->getCollisionObject())->part(m_index1);
        // A point dropped here never enters the manifold, so the solver has nothing to push on and
        // gather_pairs finds nothing to report.
        if (a && b && impl_.is_ignored(*a, *b)) return;
        btManifoldResult::addContactPoint(normal, point, depth);
    }

private:
    const Impl& impl_;
};

// Pairs hold ids rather than pointers, because a hook may destroy a collider while events are
// still being delivered. The cast relies on the id having come from a Collider.
Collider* collider_at(World& w, ComponentId id) { return static_cast<Collider*>(w.resolve(id)); }

// Depth breaks ties so that the deepest contact of a pair sorts first. It is a signed distance,
// negative when penetrating: of -0.02 and 0.01, the -0.02 contact leads.
bool key_less(const Pair& x, const Pair& y) { return x.key < y.key || (x.key == y.key && x.depth < y.depth); }

}  // namespace

// An ignored pair raises ignores_ on both of its colliders, so near_callback can rule out ignored
// pairs from these counts without looking into the set.
bool Entry::has_ignores() const {
    for (Collider* c : colliders)
        if (c->ignores_ > 0) return true;
    return false;
}

void Entry::cache_layers() const {
    unsigned bits = 0;
    // Without a body the owner's layer decides. With one, the layers of all its colliders are
    // merged, since they may sit on child objects: layers 0 and 3 give 1 | 8 = 9. A layer outside
    // 0 to 31 adds no bit, which also keeps the shift defined.
    if (!body) {
        int l = owner->layer();
        bits = l >= 0 && l < 32 ? 1u << l : 0u;
    } else {
        for (Collider* c : colliders) {
            int l = c->layer();
            if (l >= 0 && l < 32) bits |= 1u << l;
        }
    }
    layer_bits = bits;
    // The stamp records the layer change count these bits belong to, so a later change can be told
    // from a cached value that still holds.
    layer_stamp = GameObject::layer_changes();
    layers_known = true;
    if (object) {
        object->setUserIndex(static_cast<int>(bits));
        object->setUserIndex2(static_cast<int>(layer_stamp));
        object->setUserIndex3(1);
    }
}

Vec3 Entry::velocity() const {
    // A dynamic body answers with its stored step_velocity, other bodies with what Bullet holds
    // now. An entry with neither body nor controller counts as standing still.
    if (body) return motion == Motion::dynamic ? step_velocity : to_vec(rigid()->getLinearVelocity());
    if (controller) return controller->velocity();
    return Vec3(0.0f);
}

void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    Entry* ea = entry_of(a);
    Entry* eb = entry_of(b);
    // An ignored pair needs a count above zero on both sides, so if either body has none, the
    // filtering below could not drop anything and Bullet's own path is taken.
    if (!ea || !eb || !ea->has_ignores() || !eb->has_ignores()) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(a, b)) return;
    btCollisionObjectWrapper wa(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    // The algorithm is stored in the broadphase pair and reused in later steps, since it owns the
    // manifold that carries contacts from one step to the next.
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    // The cast requires that this callback be installed on a Dispatcher of this engine and not on
    // a plain btCollisionDispatcher.
    FilteredResult result(&wa, &wb, *static_cast<Dispatcher&>(dispatcher).impl);
    if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
        pair.m_algorithm->processCollision(&wa, &wb, info, &result);
    } else {
        btScalar toi = pair.m_algorithm->calculateTimeOfImpact(a, b, info, &result);
        if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Both sides must agree: each one's group has to be in the other's mask.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const Entry* a = entry_of(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Entry* b = entry_of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    // Shapes of one owner, or under one attach root, do not collide with each other. The null test
    // keeps two entries without a root from counting as attached together.
    if (a->owner == b->owner || (a->attach_root && a->attach_root == b->attach_root)) return false;
    if (a->motion == Motion::dynamic || b->motion == Motion::dynamic) return true;
    // Without a dynamic side there is nothing to push, so such a pair is kept just for its trigger
    // events.
    return a->trigger || b->trigger;  // two static ones never get here (filter groups)
}

bool Impl::is_ignored(const Collider& a, const Collider& b) const {
    // The two counts are tested first, so the set lookup is skipped for colliders that ignore
    // nothing.
    return a.ignores_ > 0 && b.ignores_ > 0 && ignored.count(pair_key(a.id(), b.id())) > 0;
}

// Removes each ignored pair that names this collider and lowers the partner's count, keeping
// ignores_ equal to the number of pairs in the set that name a collider.
void Impl::forget_ignores(Collider& c) {
    if (c.ignores_ == 0) return;
    std::uint64_t self = id_bits(c.id());
    for (auto it = ignored.begin(); it != ignored.end();) {
        if (it->a != self && it->b != self) {
            ++it;
            continue;
        }
        std::uint64_t other = it->a == self ? it->b : it->a;
        // Unpacks the 64-bit form of the id: the high 32 bits are its first field and the low 32
        // its second, so 0x0000000500000002 becomes {5, 2}.
        ComponentId id{static_cast<std::uint32_t>(other >> 32), static_cast<std::uint32_t>(other)};
        // The partner may be gone already; then there is no count left to lower, but the pair is
        // still erased.
        if (auto* o = static_cast<Collider*>(world.resolve(id))) --o->ignores_;
        it = ignored.erase(it);
    }
    c.ignores_ = 0;
}

// Fills found with one entry per touching collider pair, sorted by key, which is the form
// diff_and_dispatch needs. It has to run after the step and before the diff.
void Impl::gather_pairs() {
    found.clear();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can live on while the bounding boxes overlap, even with no contact points in
        // it.
        if (m->getNumContacts() == 0) continue;
        Entry* ea = entry_of(m->getBody0());
        Entry* eb = entry_of(m->getBody1());
        if (!ea || !eb) continue;
        bool trigger = ea->trigger || eb->trigger;
        if (!trigger && ea->motion != Motion::dynamic && eb->motion != Motion::dynamic) continue;
        Vec3 relative = ea->velocity() - eb->velocity();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* ca = ea->part(pt.m_index0);
            Collider* cb = eb->part(pt.m_index1);
            if (!ca || !cb || is_ignored(*ca, *cb)) continue;
            // The lower id becomes a, whichever body Bullet put first, so a pair looks the same in
            // every step. With ids 9 and 4, a is 4 and b is 9, and both normal and velocity are
            // negated; the normal then always points from b towards a.
            bool a_first = id_bits(ca->id()) < id_bits(cb->id());
            Pair p;
            p.key = pair_key(ca->id(), cb->id());
            p.a = a_first ? ca->id() : cb->id();
            p.b = a_first ? cb->id() : ca->id();
            p.trigger = trigger;
            p.depth = pt.getDistance();
            p.point = to_vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            Vec3 normal = to_vec(pt.m_normalWorldOnB);  // from body1 towards body0
            p.normal = a_first ? normal : -normal;
            p.relative_velocity = a_first ? relative : -relative;
            found.push_back(p);
        }
    }
    std::sort(found.begin(), found.end(), key_less);
    // Keeps the first entry of each key, which the sort made the deepest contact.
    found.erase(std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                found.end());
}

// Walks two lists sorted by key side by side. With old keys 3, 5 and new keys 5, 8 it queues an
// exit for 3, carries 5 over and queues an enter for 8.
void Impl::diff_and_dispatch() {
    events.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs.size() || j < found.size()) {
        if (j == found.size() || (i < pairs.size() && pairs[i].key < found[j].key)) {
            // An exit is queued only if the enter went out, so hooks see the two in matching
            // pairs.
            if (pairs[i].entered) events.push_back({pairs[i].key, false, pairs[i]});
            ++i;
        } else if (i == pairs.size() || found[j].key < pairs[i].key) {
            events.push_back({found[j].key, true, found[j]});
            ++j;
        } else {
            // The fresh contact replaces the old one but keeps the old entered flag and the
            // relative velocity from when the pair was first found. If its enter has not gone out
            // yet, it is queued again.
            found[j].entered = pairs[i].entered;
            found[j].relative_velocity = pairs[i].relative_velocity;
            if (!found[j].entered) events.push_back({found[j].key, true, found[j]});
            ++i;
            ++j;
        }
    }
    // Swapped before any hook runs, so that give_exits_of, when a hook leads to it, works on the
    // current pairs.
    pairs.swap(found);
    // Exits first, then enters; hooks may end pairs (or start none) as they run.
    for (bool enter : {false, true}) {
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (events[k].enter != enter) continue;
            Pair p = events[k].pair;
            if (enter) {
                // An earlier hook may have removed this pair, so it is looked up again. The binary
                // search holds because erasing keeps pairs in order.
                auto it = std::lower_bound(pairs.begin(), pairs.end(), p,
                                           [](const Pair& x, const Pair& y) { return x.key < y.key; });
                if (it == pairs.end() || it->key != p.key || it->entered) continue;
                // Set before delivery: if the enter hook itself drops a collider, give_exits_of
                // then sees an entered pair and sends its exit.
                it->entered = true;
                p = *it;
            }
            deliver(p, enter);
        }
    }
    events.clear();
}

void Impl::give_exits_of(const Collider& c) {
    ComponentId id = c.id();
    // A collider usually touches a few others: those pairs stay on the stack, any more in a list
    // of this nesting depth (the exits' hooks may drop colliders too).
    constexpr int on_stack = 8;
    Pair few[on_stack];
    int count = 0;
    if (exit_depth >= static_cast<int>(exit_lists.size())) exit_lists.resize(static_cast<std::size_t>(exit_depth) + 1);
    std::vector<Pair>& more = exit_lists[static_cast<std::size_t>(exit_depth++)];
    struct Release {
        std::vector<Pair>& list;
        int& depth;
        ~Release() {
            list.clear();
            --depth;
        }
    } release{more, exit_depth};
    // The pairs leave the list before any hook runs, so a nested call cannot find them and send
    // the same exit twice. Pairs that were never entered go without an event.
    std::erase_if(pairs, [&](const Pair& p) {
        if (p.a != id && p.b != id) return false;
        if (p.entered) {
            if (count < on_stack) few[count++] = p;
            else more.push_back(p);
        }
        return true;
    });
    for (int i = 0; i < count; ++i) deliver(few[i], false);
    for (const Pair& p : more) deliver(p, false);
}

namespace {

void deliver_to_object(World& w, GameObject& o, Collider& other, const Collision& col, const Pair& p, bool enter) {
    if (!o.active_in_hierarchy() || o.destroy_pending()) return;
    std::uint32_t bit = p.trigger ? hook_trigger : hook_collision;
    // The count and the active state are read again on each turn, because a hook may add or remove
    // components or switch the object off.
    for (int i = 0; i < o.component_count() && o.active_in_hierarchy(); ++i) {
        Component& c = o.component_at(i);
        // Skips components that don't have this hook, and those whose id no longer resolves to
        // them.
        if (!(c.type().hooks & bit) || w.resolve(c.id()) != &c) continue;
        if (p.trigger) enter ? c.on_trigger_enter(other) : c.on_trigger_exit(other);
        else enter ? c.on_collision_enter(col) : c.on_collision_exit(col);
    }
}

// To the collider's object, and to its Rigidbody's object when that is a parent.
void deliver_to(World& w, Collider& self, Collider& other, const Pair& p, bool self_is_a, bool enter) {
    Collision col;
    // Trigger hooks receive just the other collider, so the contact data is filled in for
    // collisions alone.
    if (!p.trigger) {
        col.collider = Ref<Collider>(&other);
        col.game_object = other.game_object().ref();
        col.rigidbody = Ref<Rigidbody>(other.attached_rigidbody());
        col.this_collider = Ref<Collider>(&self);
        col.point = p.point;
        // Stored values are seen from a, so they are flipped for b; either side gets a normal
        // pointing from the other collider towards itself.
        col.normal = self_is_a ? p.normal : -p.normal;
        col.relative_velocity = self_is_a ? p.relative_velocity : -p.relative_velocity;
    }
    // Taken before the first delivery, whose hooks may destroy self. The reference and the id of
    // the other collider are then checked before the body's object is told.
    ObjectRef body_object;
    if (Rigidbody* rb = self.attached_rigidbody(); rb && &rb->game_object() != &self.game_object())
        body_object = rb->game_object().ref();
    deliver_to_object(w, self.game_object(), other, col, p, enter);
    if (GameObject* b = body_object.get(); b && w.resolve(other.id()) == &other) deliver_to_object(w, *b, other, col, p, enter);
}

}  // namespace

void Impl::deliver(const Pair& p, bool enter) {
    Collider* a = collider_at(world, p.a);
    Collider* b = collider_at(world, p.b);
    if (!a || !b) return;
    deliver_to(world, *a, *b, p, true, enter);
    // Hooks on the first side may have destroyed either collider, so both are resolved again and
    // the second side is told only if both remain.
    a = collider_at(world, p.a);
    b = collider_at(world, p.b);
    if (a && b) deliver_to(world, *b, *a, p, false, enter);
}

}  // namespace eng::physics_detail

namespace eng {

void PhysicsWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
    using namespace physics_detail;
    if (&a == &b) return;
    Impl& m = *impl_;
    PairKey key = pair_key(a.id(), b.id());
    if (!ignore) {
        // The counts drop only if the pair was in the set, so lifting an ignore twice changes
        // nothing; the insert below guards against counting twice in the same way.
        if (m.ignored.erase(key)) --a.ignores_, --b.ignores_;
        return;
    }
    if (!m.ignored.insert(key).second) return;
    ++a.ignores_;
    ++b.ignores_;
    // Forget contacts already made, so the pair stops pushing from the next step on.
    m.flush();
    if (!a.entry_ || !b.entry_) return;
    const btCollisionObject* oa = a.entry_->object.get();
    const btCollisionObject* ob = b.entry_->object.get();
    // Bullet may hold the two bodies in either order. Clearing drops the points of their other
    // colliders too, and the next step finds those again.
    for (int i = 0, n = m.dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        if ((pm->getBody0() == oa && pm->getBody1() == ob) || (pm->getBody0() == ob && pm->getBody1() == oa))
            pm->clearManifold();
    }
}

bool PhysicsWorld::is_collision_ignored(const Collider& a, const Collider& b) const {
    return impl_->is_ignored(a, b);
}

}  // namespace eng
