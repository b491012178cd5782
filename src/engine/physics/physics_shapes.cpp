// Bullet shapes from collider specs, at the object's scale. Sizes that make no
// sense are reported once per build and replaced by the nearest usable value.
#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/bullet_internal.h"
#include "engine/terrain/terrain_data.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace eng::physics_detail {
namespace {

constexpr float smallest_size = 1e-3f;

// Lets finite values from smallest_size upwards through unchanged; zero, negative, NaN and
// infinite ones are logged and replaced.
float usable(float value, const Collider& c, const char* what) {
    if (std::isfinite(value) && value >= smallest_size) return value;
    log_warning(c.type().name + " on " + c.game_object().name() + ": " + what + " must be positive; using " +
                std::to_string(smallest_size));
    return smallest_size;
}

std::unique_ptr<btCollisionShape> make_box(const ShapeSpec& spec, Vec3 scale, const Collider& c) {
    Vec3 size = glm::abs(spec.size) * scale;
    // Bullet takes half extents: a size of 2 at scale 3 is 6 across and gives 3.
    btVector3 half(usable(size.x, c, "size.x") * 0.5f, usable(size.y, c, "size.y") * 0.5f,
                   usable(size.z, c, "size.z") * 0.5f);
    auto box = std::make_unique<btBoxShape>(half);
    // The margin must stay smaller than the box is thin. With a smallest half extent of 0.01 it
    // becomes 0.005 instead of 0.04, which would be thicker than the box itself.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x(), half.y(), half.z()})));
    return box;
}

std::unique_ptr<btCollisionShape> make_capsule(const ShapeSpec& spec, Vec3 scale, const Collider& c) {
    int axis = spec.axis;
    if (axis < 0 || axis > 2) {
        log_warning(c.type().name + " on " + c.game_object().name() + ": direction must be 0, 1 or 2; using 1 (Y)");
        axis = 1;
    }
    // Takes the larger scale of the two axes across the capsule, as its cross-section has to stay
    // round; for axis 1 these are z and x.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float radius = usable(spec.size.x * across, c, "radius");
    float height = spec.size.y * scale[axis];
    // Bullet wants the length between the cap centres, not the full height: height 2 with radius
    // 0.5 leaves 1. A height below twice the radius gives 0, which is a sphere.
    float cylinder = std::max(0.0f, height - 2.0f * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

std::unique_ptr<btCollisionShape> make_mesh(Vec3 scale, const Collider& c, std::unique_ptr<MeshData>& mesh) {
    const auto& m = static_cast<const MeshCollider&>(c);
    if (!m.valid() || m.indices.empty()) {
        log_warning("MeshCollider on " + c.game_object().name() +
                    ": needs whole triangles with indices inside the vertex list; it is left out");
        return nullptr;
    }
    // Bullet keeps pointers into these arrays and does not copy them, so the MeshData must live as
    // long as the shape. Having its own copy also lets the collider's lists change freely.
    mesh = std::make_unique<MeshData>();
    mesh->vertices.reserve(m.vertices.size() * 3);
    for (Vec3 v : m.vertices) mesh->vertices.insert(mesh->vertices.end(), {v.x, v.y, v.z});
    mesh->indices = m.indices;
    mesh->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(m.vertices.size()), mesh->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    // Set before the shape is made, because the triangle tree is built from the scaled vertices.
    mesh->array->setScaling(to_bt(scale));
    return std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
}

// Bullet centres a heightfield on its bounding box, so the entry's offset lifts it back
// to the terrain's own heights; the cells split along the same diagonal as terrain_triangles.
std::unique_ptr<btCollisionShape> make_heightfield(const ShapeSpec& spec, Vec3 scale, std::unique_ptr<MeshData>& mesh,
                                                   btTransform& offset) {
    const TerrainData& t = *spec.terrain;
    mesh = std::make_unique<MeshData>();
    // Copied for the same reason as mesh vertices: the shape reads the heights through a pointer.
    mesh->heights = t.heights;
    float lo = t.min_height(), hi = t.max_height();
    // Flat ground would have a height range of zero, so it is given a little thickness.
    if (hi - lo < smallest_size) hi = lo + smallest_size;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(t.nx, t.nz, mesh->heights.data(), lo, hi, 1, false);
    shape->setLocalScaling(btVector3(t.spacing_x() * scale.x, scale.y, t.spacing_z() * scale.z));
    shape->buildAccelerator();
    // Moves the shape up by the middle of its range: heights from 2 to 10 at scale 1 add 6.
    offset.setOrigin(offset.getOrigin() + btVector3(0.0f, 0.5f * (lo + hi) * scale.y, 0.0f));
    return shape;
}

}  // namespace

// May return null, as for an unusable mesh, so the caller has to check. The mesh argument is
// filled for the mesh and heightfield kinds, and the caller must keep it as long as the shape.
std::unique_ptr<btCollisionShape> make_shape(const ShapeSpec& spec, Vec3 scale, const Collider& c,
                                             std::unique_ptr<MeshData>& mesh, btTransform& offset) {
    scale = glm::abs(scale);
    // Set before the switch, since make_heightfield adds its lift to this origin.
    offset = btTransform(btQuaternion::getIdentity(), to_bt(spec.center * scale));
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    float widest = std::max({scale.x, scale.y, scale.z});
    switch (spec.kind) {
        case ShapeSpec::Kind::box: return make_box(spec, scale, c);
        case ShapeSpec::Kind::sphere:
            return std::make_unique<btSphereShape>(usable(spec.size.x * widest, c, "radius"));
        case ShapeSpec::Kind::capsule: return make_capsule(spec, scale, c);
        case ShapeSpec::Kind::mesh: return make_mesh(scale, c, mesh);
        case ShapeSpec::Kind::heightfield: return make_heightfield(spec, scale, mesh, offset);
    }
    return nullptr;
}

}  // namespace eng::physics_detail
