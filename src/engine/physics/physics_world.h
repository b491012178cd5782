// PhysicsWorld: the Bullet-backed simulation of one World. It runs in the fixed
// step (after fixed_update), answers ray, line and sphere queries, and reports
// trigger and collision enter/exit by diffing the touching pairs after each step.
//
// Which pairs touch and report:
//  - Static geometry: a non-trigger collider with no Rigidbody on its object or a
//    parent, a mesh collider, or a trigger on an object marked static. It never
//    pairs with other static geometry (a filter group of its own).
//  - Moving (kinematic-like): a trigger on an object that is not static, a trigger
//    under a Rigidbody, every CharacterController and every kinematic Rigidbody.
//  - Trigger events: a trigger and any other collider, unless both are static.
//  - Collision events: two non-trigger colliders, at least one under a dynamic
//    (non-kinematic) Rigidbody. Kinematic bodies and controllers do not report
//    against static geometry or each other.
//  - Colliders on one object, or under the same Rigidbody/CharacterController,
//    never pair. ignore_collision(a, b) silences a pair.
// Events go to every component of both colliders' objects whose class overrides the
// hook, enabled or not, while the object is active; a collider on a body's child
// also reports to the body's object. Exits come when a pair stops touching,
// and at once when one of its colliders is disabled, deactivated or destroyed.
// Queries see colliders as of the last fixed step, plus colliders added and
// controllers moved since; sync_transforms() picks up transforms moved since.
#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/world.h"

namespace eng {

class Collider;
class Rigidbody;
class CharacterController;
class Joint;

namespace physics_detail {
struct Impl;
}

// Layer masks: bit n stands for GameObject layer n (see layers.h).
inline constexpr unsigned all_layers = 0xFFFFFFFFu;
inline constexpr unsigned ignore_raycast_layer = 2;
inline constexpr unsigned default_raycast_layers = ~(1u << ignore_raycast_layer);

enum class QueryTriggers { ignore, collide };

struct RaycastHit {
    Ref<Collider> collider;
    ObjectRef object;
    Ref<Rigidbody> rigidbody;  // none for static geometry
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void fixed_step(float dt) override;
    void on_component_destroyed(Component& c) override;
    void on_scene_loaded() override;

    // The closest hit along the ray within max_distance. A ray that starts inside a
    // convex collider does not report it (mesh colliders are two-sided).
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float max_distance = std::numeric_limits<float>::infinity(),
                                      unsigned layer_mask = default_raycast_layers,
                                      QueryTriggers triggers = QueryTriggers::ignore);
    // Every collider along the ray, nearest first, each once.
    std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction,
                                        float max_distance = std::numeric_limits<float>::infinity(),
                                        unsigned layer_mask = default_raycast_layers,
                                        QueryTriggers triggers = QueryTriggers::ignore);
    // The same into `out` (cleared first); it keeps its capacity, so a frame's queries allocate
    // nothing once it has grown. Returns the number of hits.
    int raycast_all(Vec3 origin, Vec3 direction, float max_distance, unsigned layer_mask, std::vector<RaycastHit>& out,
                    QueryTriggers triggers = QueryTriggers::ignore);
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to, unsigned layer_mask = default_raycast_layers,
                                       QueryTriggers triggers = QueryTriggers::ignore);
    // Colliders overlapping the sphere, each once.
    std::vector<Ref<Collider>> overlap_sphere(Vec3 center, float radius, unsigned layer_mask = all_layers,
                                              QueryTriggers triggers = QueryTriggers::ignore);
    // The same into `out` (cleared first, capacity kept). Returns the number of colliders.
    int overlap_sphere(Vec3 center, float radius, unsigned layer_mask, std::vector<Ref<Collider>>& out,
                       QueryTriggers triggers = QueryTriggers::ignore);

    // The pair neither collides nor reports (and a controller passes through).
    void ignore_collision(Collider& a, Collider& b, bool ignore = true);
    bool is_collision_ignored(const Collider& a, const Collider& b) const;

    Vec3 gravity() const;
    void set_gravity(Vec3 g);
    void sync_transforms();
    // Collision objects in the simulation; pairs the broadphase hands to the narrow
    // phase; pairs touching after the last step.
    int object_count() const;
    int candidate_pair_count() const;
    int touching_pair_count() const;
    // Joints holding their two bodies together now.
    int joint_count() const;

    // ---- used by the physics components ----
    void collider_enabled(Collider& c);
    void collider_disabled(Collider& c);
    void body_changed(Rigidbody& b);  // enabled or disabled: its object's colliders regroup
    void joint_enabled(Joint& j);
    void joint_disabled(Joint& j);
    physics_detail::Impl& impl() { return *impl_; }

private:
    std::unique_ptr<physics_detail::Impl> impl_;
};

// The physics of the current world (or of `w`), made with the world.
PhysicsWorld& physics();
PhysicsWorld& physics(World& w);

}  // namespace eng
