// Colliders: the shapes objects collide with and queries hit. A collider takes
// its object's world pose and scale, and its layer is the object's layer. A
// collider on or under an object with a Rigidbody moves with that body; any other
// collider is static geometry (see physics_world.h for which pairs touch and report).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

template <class T>
class Describe;
class PhysicsWorld;
class Rigidbody;
class MeshCollider;
class CharacterController;
struct TerrainData;

namespace physics_detail {
struct Entry;
struct Impl;
}

// What a collider's shape is, in the collider's own terms (before the object's scale).
struct ShapeSpec {
    enum class Kind { box, sphere, capsule, mesh, heightfield };
    Kind kind = Kind::box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // box: full size; sphere: x = radius; capsule: x = radius, y = height
    int axis = 1;     // capsule direction: 0 X, 1 Y, 2 Z
    const MeshCollider* mesh = nullptr;
    std::uint64_t mesh_version = 0;        // mesh, heightfield: bumped when the data is replaced
    const TerrainData* terrain = nullptr;  // heightfield: the grid
    bool operator==(const ShapeSpec&) const = default;
};

// What on_collision_enter / on_collision_exit receive. On exit the contact is the last one seen.
struct Collision {
    Ref<Collider> collider;       // the other collider
    ObjectRef game_object;        // the other collider's object
    Ref<Rigidbody> rigidbody;     // the other collider's body, none for static geometry
    Ref<Collider> this_collider;  // the collider of the receiving object in this pair
    Vec3 point{0.0f};             // contact point, world space
    Vec3 normal{0.0f};            // unit, pointing from the other collider towards this one
    Vec3 relative_velocity{0.0f}; // this object's velocity minus the other's, at first contact
};

class Collider : public Component {
public:
    static void describe(Describe<Collider>& d);
    void on_enable() override;
    void on_disable() override;

    virtual ShapeSpec shape_spec() const = 0;
    int layer() const;
    // The enabled Rigidbody this collider moves with, if any.
    Rigidbody* attached_rigidbody() const;

    bool is_trigger = false;
    Vec3 center{0.0f};

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend struct physics_detail::Entry;
    friend struct physics_detail::Impl;
    PhysicsWorld* physics_ = nullptr;
    physics_detail::Entry* entry_ = nullptr;
    int part_ = 0;     // index of this collider's shape inside a body's compound
    int ignores_ = 0;  // pairs of this collider in the ignore set
};

class BoxCollider : public Collider {
public:
    static void describe(Describe<BoxCollider>& d);
    ShapeSpec shape_spec() const override;
    Vec3 size{1.0f};
};

class SphereCollider : public Collider {
public:
    static void describe(Describe<SphereCollider>& d);
    ShapeSpec shape_spec() const override;
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    static void describe(Describe<CapsuleCollider>& d);
    ShapeSpec shape_spec() const override;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // 0 X, 1 Y, 2 Z
};

// A static triangle mesh. It never joins a Rigidbody: on a body's object it stays
// static geometry that follows the object (with a warning).
class MeshCollider : public Collider {
public:
    static void describe(Describe<MeshCollider>& d);
    ShapeSpec shape_spec() const override;
    // Replaces the triangles; indices come in threes into vertices.
    void set_mesh(std::vector<Vec3> new_vertices, std::vector<int> new_indices);
    // True when the indices form whole triangles inside the vertex list.
    bool valid() const;

    std::vector<Vec3> vertices;
    std::vector<int> indices;

private:
    std::uint64_t version_ = 0;
};

}  // namespace eng
