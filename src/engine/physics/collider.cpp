/*
 * Ties collider components to the physics world and describes their shapes to it. Enabling and
 * disabling only notify the PhysicsWorld; the Bullet objects are made elsewhere from the ShapeSpec
 * each collider returns. A spec holds unscaled values and can be compared, so a changed shape
 * shows up as an unequal spec.
 */
#include "engine/physics/collider.h"

#include "engine/physics/character_controller.h"

#include "engine/describe.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

void Collider::describe(Describe<Collider>& d) {
    d.field("is_trigger", &Collider::is_trigger);
    d.field("center", &Collider::center);
}

void Collider::on_enable() { physics(game_object().world()).collider_enabled(*this); }

void Collider::on_disable() {
    // Without a physics_ there is no world to tell.
    if (physics_) physics_->collider_disabled(*this);
}

int Collider::layer() const { return game_object().layer(); }

// The nearest enabled body wins. An enabled CharacterController met first ends the search, so
// colliders under a character do not belong to a body above it; on one object the body is checked
// first.
Rigidbody* Collider::attached_rigidbody() const {
    for (GameObject* g = &game_object(); g; g = g->transform().parent()) {
        if (auto* rb = g->get_component<Rigidbody>(); rb && rb->is_active_and_enabled()) return rb;
        if (auto* cc = g->get_component<CharacterController>(); cc && cc->is_active_and_enabled()) break;
    }
    return nullptr;
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.base<Collider>();
    d.field("size", &BoxCollider::size);
}

ShapeSpec BoxCollider::shape_spec() const { return {ShapeSpec::Kind::box, center, size}; }

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.base<Collider>();
    d.field("radius", &SphereCollider::radius);
}

ShapeSpec SphereCollider::shape_spec() const { return {ShapeSpec::Kind::sphere, center, Vec3(radius, 0.0f, 0.0f)}; }

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.base<Collider>();
    d.field("radius", &CapsuleCollider::radius);
    d.field("height", &CapsuleCollider::height);
    d.field("direction", &CapsuleCollider::direction);
}

ShapeSpec CapsuleCollider::shape_spec() const {
    return {ShapeSpec::Kind::capsule, center, Vec3(radius, height, 0.0f), direction};
}

void MeshCollider::describe(Describe<MeshCollider>& d) {
    d.base<Collider>();
    d.field("vertices", &MeshCollider::vertices);
    d.field("indices", &MeshCollider::indices);
}

ShapeSpec MeshCollider::shape_spec() const {
    // The counts travel in size, so 4 vertices and 6 indices give (4, 6, 0) and adding a triangle
    // changes the spec.
    Vec3 counts(static_cast<float>(vertices.size()), static_cast<float>(indices.size()), 0.0f);
    return {ShapeSpec::Kind::mesh, center, counts, 1, this, version_};
}

void MeshCollider::set_mesh(std::vector<Vec3> new_vertices, std::vector<int> new_indices) {
    vertices = std::move(new_vertices);
    indices = std::move(new_indices);
    // Lets a new mesh with the same counts still give a different spec.
    ++version_;
}

// An empty mesh passes. Seven indices fail, and so does index 3 with three vertices.
bool MeshCollider::valid() const {
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
    return true;
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::BoxCollider, "BoxCollider")
MM_COMPONENT_NAMED(eng::SphereCollider, "SphereCollider")
MM_COMPONENT_NAMED(eng::CapsuleCollider, "CapsuleCollider")
MM_COMPONENT_NAMED(eng::MeshCollider, "MeshCollider")
