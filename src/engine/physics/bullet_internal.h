// Internal to the physics module (include from its .cpp files only): the Bullet
// world behind PhysicsWorld, one Entry per Bullet collision object, and the
// touching-pair bookkeeping used for contact events.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng::physics_detail {

enum class Motion { fixed, kinematic, dynamic };

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 to_vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat to_quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform to_bt(Vec3 p, Quat q) { return btTransform(to_bt(q), to_bt(p)); }

// Triangle or height data owned for a mesh or heightfield shape (Bullet only points at it).
struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::vector<float> heights;
};

// The Rigidbody settings an entry was built with, to notice changes.
struct BodySettings {
    float mass = 0.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = 0.0f;
    float angular_drag = 0.0f;
    bool freeze_rotation = false;
    float sleep_velocity = 0.8f;
    float sleep_angular_velocity = 1.0f;
    bool operator==(const BodySettings&) const = default;
};

// Where a body's child shape sits: its collider's object relative to the body's.
struct PartPose {
    GameObject* object = nullptr;
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
    btTransform center = btTransform::getIdentity();  // the collider's centre within its object
};

// One Bullet collision object: a single collider, or a Rigidbody with the colliders
// of its object and children as the children of a compound shape.
struct Entry {
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a body's compound
    std::unique_ptr<MeshData> mesh;
    std::vector<Collider*> colliders;  // by child index for a body; else exactly one
    std::vector<ShapeSpec> specs;      // as built, same order
    std::vector<PartPose> part_poses;  // bodies: same order
    btTransform offset = btTransform::getIdentity();  // single collider: centre within its object
    GameObject* owner = nullptr;  // the collider's object; for a body, the body's
    Rigidbody* body = nullptr;
    CharacterController* controller = nullptr;
    Motion motion = Motion::fixed;
    bool trigger = false;
    bool was_static = false;  // the object's static mark when built
    bool follows_body = false;  // a single collider on a dynamic body's object
    BodySettings settings;
    ObjectId attach_root{};  // the object of the Rigidbody/controller this belongs under
    Vec3 pose_position{0.0f};
    Quat pose_rotation{1, 0, 0, 0};
    Vec3 pose_scale{1.0f};
    Vec3 step_velocity{0.0f};  // linear velocity as the step began
    std::size_t slot = 0;
    mutable unsigned layer_bits = 0;
    mutable std::uint32_t layer_stamp = 0;
    mutable bool layers_known = false;

    bool is_body() const { return body != nullptr; }
    btRigidBody* rigid() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    Collider* part(int index) const {
        if (colliders.empty()) return nullptr;
        if (!is_body()) return colliders.front();
        return index >= 0 && index < static_cast<int>(colliders.size()) ? colliders[index] : nullptr;
    }
    bool has_ignores() const;
    // Of the objects its colliders are on, as bits; kept until some active object changes layer
    // (the broadphase filters ask for them for every pair and query). The Bullet object keeps a
    // copy, so that a filter need not reach the entry (layers_of).
    unsigned layers() const {
        if (layer_stamp != GameObject::layer_changes() || !layers_known) cache_layers();
        return layer_bits;
    }
    void cache_layers() const;
    Vec3 velocity() const;  // as seen by contacts
};

// One Joint known to the simulation; its constraint exists while both bodies do.
struct JointEntry {
    Joint* joint = nullptr;
    Entry* a = nullptr;  // the joint's own body
    Entry* b = nullptr;  // the connected body
    std::unique_ptr<btTypedConstraint> constraint;
    std::size_t slot = 0;
    bool warned = false;  // about a missing body, once
};

inline Entry* entry_of(const btCollisionObject* o) { return static_cast<Entry*>(o->getUserPointer()); }

// Entry::layers of the object's entry, from the copy on the Bullet object while it is current;
// 0 for an object that is no entry's.
inline unsigned layers_of(const btCollisionObject* o) {
    if (o->getUserIndex3() == 1 && o->getUserIndex2() == static_cast<int>(GameObject::layer_changes()))
        return static_cast<unsigned>(o->getUserIndex());
    const Entry* e = entry_of(o);
    return e ? e->layers() : 0u;
}

struct PairKey {
    std::uint64_t a = 0, b = 0;
    friend bool operator==(const PairKey&, const PairKey&) = default;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};
inline std::uint64_t id_bits(ComponentId id) { return (std::uint64_t(id.index) << 32) | id.serial; }
inline PairKey pair_key(ComponentId x, ComponentId y) {
    std::uint64_t a = id_bits(x), b = id_bits(y);
    return a < b ? PairKey{a, b} : PairKey{b, a};
}
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const { return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

// A touching pair; a is the collider with the smaller id.
struct Pair {
    PairKey key;
    ComponentId a, b;
    bool trigger = false;
    bool entered = false;  // its enter has been delivered
    float depth = 0.0f;    // of the reported point (most negative is deepest)
    Vec3 point{0.0f};
    Vec3 normal{0.0f};             // from b towards a
    Vec3 relative_velocity{0.0f};  // a minus b
};

struct Event {
    PairKey key;
    bool enter = false;
    Pair pair;
};

class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, struct Impl* impl);
    struct Impl* impl;
};

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct Impl {
    Impl(World& w, PhysicsWorld& owner);
    ~Impl();

    World& world;
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    PairFilter filter;
    float fixed_dt = 0.02f;

    std::vector<std::unique_ptr<Entry>> entries;
    // Entries taken down, emptied, their lists keeping their room: a collider that leaves and
    // comes back (a pooled bullet fired again) is built into one of them without allocating.
    std::vector<std::unique_ptr<Entry>> spare_entries;
    std::vector<ObjectId> dirty, dirty_scratch;
    // rebuild's lists, kept between calls (rebuild does not nest).
    struct RebuildLists {
        std::vector<GameObject*> objects;
        std::vector<Collider*> colliders, parts, singles;
        std::vector<Rigidbody*> bodies;
    } rebuild_lists;
    std::vector<Pair> pairs, found;  // touching now (sorted by key); gathered this step
    // give_exits_of's lists beyond its few on the stack, one per nesting depth (an exit's hook
    // may drop more colliders), kept between calls.
    std::deque<std::vector<Pair>> exit_lists;
    int exit_depth = 0;
    std::vector<Event> events;
    std::unordered_set<PairKey, PairKeyHash> ignored;
    std::vector<std::unique_ptr<JointEntry>> joints;
    bool joints_pending = false;  // some joint may now find both of its bodies

    // ---- entries (physics_world.cpp, physics_build.cpp) ----
    // The object whose rebuild covers o's colliders: the nearest enabled Rigidbody's
    // object above or at o (not past a CharacterController), else o itself.
    GameObject& unit_of(GameObject& o) const;
    void mark_dirty(GameObject& o);
    void mark_subtree_dirty(GameObject& o);
    void flush();
    void rebuild(GameObject& unit);
    void build_body(Rigidbody& rb, const std::vector<Collider*>& parts);
    void build_single(Collider& c, Rigidbody* rb);  // rb: the body of its object, if any
    std::unique_ptr<Entry> take_entry();  // a spare one when there is one
    Entry& add_entry(std::unique_ptr<Entry> e);
    void remove_entry(Entry& e);
    void drop_collider(Collider& c, bool give_exits);
    ObjectId attach_root_of(GameObject& o) const;
    void place(Entry& e, Vec3 position, Quat rotation);

    // ---- joints (physics_joints.cpp) ----
    void add_joint(Joint& j);
    void remove_joint(Joint& j);
    void build_joints();
    void release_joints_of(const Entry& body);
    void release(JointEntry& je);

    // ---- stepping (physics_sync.cpp) ----
    void sync_before_step();
    void write_back();
    void apply_settings(Entry& e);
    void sync_parts(Entry& e);
    void wake_touching(const Entry& e);

    // ---- contacts (physics_contacts.cpp) ----
    bool is_ignored(const Collider& a, const Collider& b) const;
    void forget_ignores(Collider& c);  // of a collider going away
    void gather_pairs();
    void diff_and_dispatch();
    void give_exits_of(const Collider& c);
    void deliver(const Pair& p, bool enter);
};

// Shapes from collider specs at an object scale; null (with a warning) when unusable.
std::unique_ptr<btCollisionShape> make_shape(const ShapeSpec& spec, Vec3 scale, const Collider& c,
                                             std::unique_ptr<MeshData>& mesh, btTransform& offset);
// Where `part` sits in `body`'s frame (its centre not yet set), and the child transform of that.
PartPose relative_pose(const GameObject& body, GameObject& part);
btTransform part_transform(const PartPose& p);
void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
// Bullet's damping per second for a drag coefficient (velocity over a step ~ v / (1 + drag dt)).
float damping_for(float drag, float dt);

}  // namespace eng::physics_detail
