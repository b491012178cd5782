// NavMesh: the walkable surface of a level, built from a triangle soup and
// answering path, nearest-point, on-mesh and surface-raycast queries. Sized for
// soldiers by default; large levels are cut into tiles that build in parallel.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math.h"

namespace eng {

class Transform;

struct NavSettings {
    enum class Partition { watershed, monotone, layers };
    float cell_size = 0.3f;    // horizontal voxel size, metres
    float cell_height = 0.2f;  // vertical voxel size, metres
    float agent_height = 1.8f;
    float agent_radius = 0.4f;
    float agent_max_climb = 0.5f;
    float agent_max_slope = 45.0f;  // degrees
    Partition partition = Partition::watershed;
    int tile_size = 128;            // cells per tile side (38 m); a level that fits is one tile
    float region_min_size = 8.0f;   // cells per side of the smallest island kept
    float region_merge_size = 20.0f;
    float edge_max_length = 12.0f;  // metres
    float edge_max_error = 1.3f;    // cells
    int verts_per_poly = 6;
    float detail_sample_distance = 6.0f;   // cells
    float detail_sample_max_error = 1.0f;  // cell heights
    int build_threads = 0;                 // 0: one per core (at most one per tile)
};

// Triangles for a build. A triangle is walkable when its slope allows; a
// blocking triangle only carves: nothing on it or under it is walkable.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;          // three per triangle
    std::vector<std::uint8_t> blocks;  // one per triangle (1 = blocking); shorter: the rest walkable

    int triangle_count() const { return static_cast<int>(indices.size() / 3); }
    bool triangle_blocks(int triangle) const;
    // Appends a mesh; indices refer to `verts`. A bad index drops the mesh with a log line.
    void add_triangles(std::span<const Vec3> verts, std::span<const int> tris, bool blocking);
    // An axis-aligned box of `size` around local `center`, posed by the transform.
    void add_box(const Transform& transform, Vec3 center, Vec3 size, bool blocking);
    // A box given in world space directly.
    void add_box(Vec3 center, Vec3 size, bool blocking);
};

struct NavPath {
    std::vector<Vec3> corners;  // start, turning points, end
    bool found = false;         // false: no polygon near start or end
    bool partial = false;       // the end is unreachable; the path stops at the nearest point
    float length() const;
};

struct NavRaycastHit {
    bool hit = false;        // false: the segment stays on the mesh to its end
    Vec3 point{0.0f};        // where it left the mesh (the end when not hit)
    Vec3 normal{0.0f};       // the wall's normal, horizontal
    float fraction = 1.0f;   // along start..end
};

class NavMesh {
public:
    struct Impl;
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null (with a log line) when the input is bad or nothing is walkable.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavSettings& settings = {});

    // Default search box around a point: half extents in metres.
    static constexpr Vec3 default_extent{2.0f, 4.0f, 2.0f};

    // Both ends snap to the mesh within default_extent first.
    NavPath find_path(Vec3 start, Vec3 end) const;
    std::optional<Vec3> nearest_point(Vec3 point, Vec3 half_extent = default_extent) const;
    // Over a polygon and at most max_height from its surface.
    bool is_on_mesh(Vec3 point, float max_height = 1.0f) const;
    // Walks the surface from start towards end (horizontally) and stops at the
    // first wall; a start off the mesh is a hit at fraction 0.
    NavRaycastHit raycast(Vec3 start, Vec3 end) const;

    const NavSettings& settings() const;
    int tile_count() const;
    int polygon_count() const;
    Vec3 bounds_min() const;
    Vec3 bounds_max() const;

    // The engine's navigation code reaches Detour through this.
    Impl& impl() const { return *impl_; }

private:
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
