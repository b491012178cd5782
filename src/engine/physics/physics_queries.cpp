// Ray, line and sphere queries with layer masks and trigger handling.
#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics/bullet_internal.h"

namespace eng {
namespace physics_detail {
namespace {

// Caps the ray so that an infinite max_distance still gives a finite end point.
constexpr float longest_ray = 1e6f;

// The range is checked before the shift, since shifting by 32 or more, or by a negative count, is
// undefined.
bool layer_in(unsigned mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

// Filters in two stages: whole objects before the narrow test, then the collider that was hit.
struct QueryFilter {
    unsigned mask = all_layers;
    bool triggers = false;
    // A trigger entry's object is the one without contact response (physics_build.cpp).
    bool accepts(const btCollisionObject* o) const {
        // The object's bits merge the layers of its colliders, so this can accept too much but
        // saves testing bodies that cannot match. A body with layers 0 and 3 passes a mask of 8,
        // and a hit on its layer 0 collider is then refused below.
        return (triggers || o->hasContactResponse()) && (mask & layers_of(o));
    }
    // A body's colliders may sit on children with layers of their own.
    bool accepts(const Collider* c) const { return c && layer_in(mask, c->layer()); }
};

// Copies what is needed out of Bullet's result, which lasts only as long as the callback.
struct RayHitInfo {
    const btCollisionObject* object = nullptr;
    int part = -1;
    float fraction = 1.0f;
    btVector3 normal{0, 0, 0};
};

RayHitInfo hit_info(const btCollisionWorld::LocalRayResult& r, bool normal_in_world) {
    RayHitInfo h;
    h.object = r.m_collisionObject;
    // The index tells which part of the object was hit; -1 stands for a shape that reports no
    // parts.
    h.part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    h.fraction = r.m_hitFraction;
    // Only the rotation is applied, since a normal is a direction and must not be moved by the
    // object's position.
    h.normal = normal_in_world ? r.m_hitNormalLocal : h.object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return h;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    RayHitInfo best;
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.accepts(static_cast<btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        RayHitInfo h = hit_info(r, normal_in_world);
        // Returning the old fraction leaves the ray at its current length, so it goes on past a
        // refused collider to whatever lies behind.
        if (!filter.accepts(entry_of(h.object)->part(h.part))) return m_closestHitFraction;
        best = h;
        m_collisionObject = r.m_collisionObject;
        // Shortens the ray to this hit, so anything farther is no longer reported and best ends up
        // as the nearest accepted hit.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// The raw hits of one raycast_all, kept between queries (they never nest).
std::vector<RayHitInfo>& all_ray_scratch() {
    static std::vector<RayHitInfo> hits;
    return hits;
}

struct AllRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    std::vector<RayHitInfo>& hits = all_ray_scratch();
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.accepts(static_cast<btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        RayHitInfo h = hit_info(r, normal_in_world);
        if (filter.accepts(entry_of(h.object)->part(h.part))) hits.push_back(h);
        m_collisionObject = r.m_collisionObject;
        // The fraction is never lowered, so the ray keeps its full length and hits behind the
        // first one are reported too.
        return m_closestHitFraction;
    }
};

struct Overlap : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<Ref<Collider>>* out = nullptr;
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.accepts(static_cast<btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are merely close; a positive distance means
        // a gap, which is no overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe may come as either of the two objects, and the part index has to be taken from
        // the same side as the other object.
        bool first_is_probe = w0->getCollisionObject() == probe;
        const btCollisionObject* other = first_is_probe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = entry_of(other)->part(first_is_probe ? index1 : index0);
        if (!filter.accepts(c)) return 0;
        Ref<Collider> ref(c);
        // Called once per contact point, so one collider can turn up several times; it is listed
        // once.
        if (std::find(out->begin(), out->end(), ref) == out->end()) out->push_back(ref);
        return 0;
    }
};

// Direction and length of a query ray; false for a ray that cannot hit anything.
bool ray_span(Vec3 direction, float max_distance, Vec3& unit, float& length) {
    float len = magnitude(direction);
    if (!std::isfinite(len) || len < zero_length) {
        log_warning("physics query: the ray direction is zero");
        return false;
    }
    unit = direction / len;
    // The argument order matters: with a NaN max_distance the comparison is false and std::min
    // returns its first argument, so the NaN reaches the test below and is refused. A zero or
    // negative distance is refused there as well, without a warning.
    length = std::min(max_distance, longest_ray);
    return length > 0.0f;  // also false for NaN
}

RaycastHit make_hit(const RayHitInfo& h, Vec3 origin, Vec3 unit, float length) {
    RaycastHit hit;
    Entry* e = entry_of(h.object);
    Collider* c = e->part(h.part);
    hit.collider = Ref<Collider>(c);
    // The hit names the collider's own object, which may be a child of the body's; the entry's
    // owner stands in when there is no collider.
    hit.object = c ? c->game_object().ref() : e->owner->ref();
    hit.rigidbody = Ref<Rigidbody>(e->body ? e->body : c ? c->attached_rigidbody() : nullptr);
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a 40 unit ray is a distance of 10.
    hit.distance = h.fraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = normalized(to_vec(h.normal));
    return hit;
}

}  // namespace
}  // namespace physics_detail

using namespace physics_detail;

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, unsigned layer_mask,
                                                QueryTriggers triggers) {
    Vec3 unit;
    float length;
    if (!ray_span(direction, max_distance, unit, length)) return std::nullopt;
    // Waiting changes are applied first, so the ray meets the scene as it is now and not as the
    // last step left it.
    impl_->flush();
    ClosestRay cb;
    cb.filter = {layer_mask, triggers == QueryTriggers::collide};
    Vec3 end = origin + unit * length;
    impl_->dynamics.rayTest(to_bt(origin), to_bt(end), cb);
    if (!cb.best.object) return std::nullopt;
    return make_hit(cb.best, origin, unit, length);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                                  unsigned layer_mask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    raycast_all(origin, direction, max_distance, layer_mask, out, triggers);
    return out;
}

int PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, float max_distance, unsigned layer_mask,
                              std::vector<RaycastHit>& out, QueryTriggers triggers) {
    // Cleared before the checks, so a refused ray leaves an empty list and not the hits of an
    // earlier query.
    out.clear();
    Vec3 unit;
    float length;
    if (!ray_span(direction, max_distance, unit, length)) return 0;
    impl_->flush();
    AllRay cb;
    // The scratch list is shared between calls and still holds the previous query's hits.
    cb.hits.clear();
    cb.filter = {layer_mask, triggers == QueryTriggers::collide};
    impl_->dynamics.rayTest(to_bt(origin), to_bt(origin + unit * length), cb);
    // Sorted nearest first, so the duplicate check below keeps the closest hit of each collider; a
    // mesh can be hit on several triangles. The output stays in this order.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHitInfo& a, const RayHitInfo& b) { return a.fraction < b.fraction; });
    for (const RayHitInfo& h : cb.hits) {
        RaycastHit hit = make_hit(h, origin, unit, length);
        bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == hit.collider; });
        if (!seen) out.push_back(hit);
    }
    return static_cast<int>(out.size());
}

std::optional<RaycastHit> PhysicsWorld::linecast(Vec3 from, Vec3 to, unsigned layer_mask, QueryTriggers triggers) {
    float length = distance(from, to);
    // Two points that coincide give no hit and no warning, unlike a zero direction passed to
    // raycast.
    if (length < zero_length) return std::nullopt;
    return raycast(from, to - from, length, layer_mask, triggers);
}

std::vector<Ref<Collider>> PhysicsWorld::overlap_sphere(Vec3 center, float radius, unsigned layer_mask,
                                                        QueryTriggers triggers) {
    std::vector<Ref<Collider>> out;
    overlap_sphere(center, radius, layer_mask, out, triggers);
    return out;
}

int PhysicsWorld::overlap_sphere(Vec3 center, float radius, unsigned layer_mask, std::vector<Ref<Collider>>& out,
                                 QueryTriggers triggers) {
    out.clear();
    // Written as a negated comparison so that NaN is caught too. A radius of exactly zero finds
    // nothing quietly, while negative, NaN and infinite values are logged.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        if (!(radius == 0.0f)) log_warning("overlap_sphere: the radius must be a positive number");
        return 0;
    }
    impl_->flush();
    btSphereShape sphere(radius);
    // The probe is never added to the world, so it pushes nothing and can live on the stack for
    // the length of the test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(center)));
    Overlap cb;
    cb.filter = {layer_mask, triggers == QueryTriggers::collide};
    cb.probe = &probe;
    cb.out = &out;
    impl_->dynamics.contactTest(&probe, cb);
    return static_cast<int>(out.size());
}

}  // namespace eng
