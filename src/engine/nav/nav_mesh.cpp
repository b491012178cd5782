// NavMesh queries over Detour, and the geometry helpers that feed a build.
#include <algorithm>

#include "engine/log.h"

#include "engine/nav/nav_internal.h"
#include "engine/object.h"

namespace eng {

using nav_detail::ptr;
using nav_detail::vec;

// ---------------------------------------------------------------- geometry

bool NavGeometry::triangle_blocks(int triangle) const {
    // Both a negative index and one past the end of blocks answer false, so a triangle without a
    // flag counts as walkable.
    return triangle >= 0 && static_cast<std::size_t>(triangle) < blocks.size() &&
           blocks[static_cast<std::size_t>(triangle)] != 0;
}

void NavGeometry::add_triangles(std::span<const Vec3> verts, std::span<const int> tris, bool blocking) {
    const int count = static_cast<int>(verts.size());
    // All indices are checked before anything is appended, so a rejected mesh leaves the geometry
    // exactly as it was. With 8 vertices the accepted indices are 0 to 7.
    if (tris.size() % 3 != 0 || std::any_of(tris.begin(), tris.end(), [&](int i) { return i < 0 || i >= count; })) {
        log_error("navmesh: a mesh's triangles do not fit its vertices; the mesh is left out");
        return;
    }
    // The new indices count from the mesh's own first vertex, so they shift by the vertices
    // already stored: in a second box, base is 8 and corner 3 becomes 11.
    const int base = static_cast<int>(vertices.size());
    // Triangles added earlier without flags get their 0 here, before the indices grow. Without
    // this step the second resize would give them this mesh's flag. With 4 unflagged triangles and
    // a blocking box of 12, blocks goes to 4 zeros, then to 16 entries with the last 12 set.
    blocks.resize(static_cast<std::size_t>(triangle_count()), 0);
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (int i : tris) indices.push_back(base + i);
    blocks.resize(static_cast<std::size_t>(triangle_count()), blocking ? 1 : 0);
}

namespace {

// Corner i of a unit box: bit 0 picks +x, bit 1 +y, bit 2 +z. Faces wound outwards.
constexpr int box_tris[36] = {
    0, 2, 1, 1, 2, 3,  // -z
    4, 5, 6, 5, 7, 6,  // +z
    0, 4, 2, 2, 4, 6,  // -x
    1, 3, 5, 3, 7, 5,  // +x
    0, 1, 4, 1, 5, 4,  // -y
    2, 6, 3, 3, 6, 7,  // +y
};

template <class F>
void add_box_corners(NavGeometry& g, Vec3 center, Vec3 size, bool blocking, F&& to_world) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // For i = 5 (binary 101) the sign is (0.5, -0.5, 0.5), so a box of size 2 around the
        // origin gets the corner (1, -1, 1). box_tris relies on this numbering.
        const Vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = to_world(center + sign * size);
    }
    g.add_triangles(corners, box_tris, blocking);
}

}  // namespace

void NavGeometry::add_box(const Transform& transform, Vec3 center, Vec3 size, bool blocking) {
    // Centre and size are applied in local space and the transform comes last, so it poses the
    // centre offset along with the corners.
    add_box_corners(*this, center, size, blocking, [&](Vec3 p) { return transform.transform_point(p); });
}

void NavGeometry::add_box(Vec3 center, Vec3 size, bool blocking) {
    add_box_corners(*this, center, size, blocking, [](Vec3 p) { return p; });
}

float NavPath::length() const {
    float sum = 0.0f;
    // Starts at the second corner, so a path with no corners or a single one has length 0. Corners
    // (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
}

// ---------------------------------------------------------------- queries

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the public header
// only declares.
NavMesh::~NavMesh() = default;

// Callers must test the returned reference before using the point: a search that finds no polygon
// still counts as a success in Detour and comes back with reference 0.
dtPolyRef NavMesh::Impl::nearest(Vec3 point, Vec3 half_extent, Vec3* on_mesh, bool* over) const {
    dtPolyRef ref = 0;
    // Seeded with the query point because Detour leaves it untouched when the box holds no
    // polygon.
    float pt[3] = {point.x, point.y, point.z};
    bool is_over = false;
    if (dtStatusFailed(query->findNearestPoly(ptr(point), ptr(half_extent), &filter, &ref, pt, &is_over)))
        return 0;
    if (on_mesh) *on_mesh = vec(pt);
    if (over) *over = is_over;
    return ref;
}

NavPath NavMesh::find_path(Vec3 start, Vec3 end) const {
    NavPath out;
    Vec3 from, to;
    const dtPolyRef start_ref = impl_->nearest(start, default_extent, &from);
    const dtPolyRef end_ref = impl_->nearest(end, default_extent, &to);
    if (!start_ref || !end_ref) return out;

    dtPolyRef polys[nav_detail::max_path_polys];
    int npolys = 0;
    const dtStatus st = impl_->query->findPath(start_ref, end_ref, ptr(from), ptr(to), &impl_->filter, polys,
                                               &npolys, nav_detail::max_path_polys);
    if (dtStatusFailed(st) || npolys == 0) return out;
    out.found = true;
    // Detour reports success even when it only got part of the way, so the last polygon is
    // compared with the wanted one as well. A route longer than max_path_polys is cut off and also
    // lands here as partial.
    if (polys[npolys - 1] != end_ref || dtStatusDetail(st, DT_PARTIAL_RESULT)) {
        out.partial = true;
        // Moves the end onto the last polygon reached, so the corners finish there and not at the
        // target that was asked for.
        impl_->query->closestPointOnPoly(polys[npolys - 1], ptr(to), &to.x, nullptr);
    }
    float corners[nav_detail::max_path_polys * 3];
    int ncorners = 0;
    // Pulls the polygon corridor tight into turning points. Each corner takes three floats, which
    // is why the buffer is three times the corner limit.
    impl_->query->findStraightPath(ptr(from), ptr(to), polys, npolys, corners, nullptr, nullptr, &ncorners,
                                   nav_detail::max_path_polys);
    out.corners.reserve(static_cast<std::size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) out.corners.push_back(vec(corners + i * 3));
    return out;
}

std::optional<Vec3> NavMesh::nearest_point(Vec3 point, Vec3 half_extent) const {
    Vec3 on_mesh;
    // The absolute value lets a box given with negative half extents work like its positive twin.
    if (!impl_->nearest(point, glm::abs(half_extent), &on_mesh)) return std::nullopt;
    return on_mesh;
}

bool NavMesh::is_on_mesh(Vec3 point, float max_height) const {
    Vec3 on_mesh;
    bool over = false;
    const float h = std::max(max_height, 0.0f);
    // The box is only 5 cm to each side, so the answer concerns the mesh at this spot and not a
    // polygon some way off. A negative max_height is treated as 0.
    if (!impl_->nearest(point, Vec3(0.05f, h, 0.05f), &on_mesh, &over)) return false;
    // A polygon can touch the box without lying under the point, or slope away from it, so both
    // are tested again. With h = 1, a point at height 3 over a surface at 1.5 is refused.
    return over && std::abs(on_mesh.y - point.y) <= h;
}

NavRaycastHit NavMesh::raycast(Vec3 start, Vec3 end) const {
    NavRaycastHit out;
    Vec3 from;
    const dtPolyRef start_ref = impl_->nearest(start, default_extent, &from);
    if (!start_ref) {
        out = {true, start, Vec3(0.0f), 0.0f};
        return out;
    }
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    dtPolyRef path[nav_detail::max_path_polys];
    int npath = 0;
    // The end takes the start's height because Detour casts in the horizontal plane; the fraction
    // is therefore measured horizontally.
    const Vec3 to(end.x, from.y, end.z);
    if (dtStatusFailed(impl_->query->raycast(start_ref, ptr(from), ptr(to), &impl_->filter, &t, normal, path,
                                             &npath, nav_detail::max_path_polys)))
        return out;
    // Detour returns a huge t when the ray reaches its end, so only values below 1 are walls and
    // the rest become fraction 1. On a 10 m ray, t = 0.4 puts the point 4 m along.
    out.hit = t < 1.0f;
    out.fraction = out.hit ? t : 1.0f;
    out.point = glm::mix(from, to, out.fraction);
    out.normal = vec(normal);
    // Both ends of the mix share one height, so the real surface height is read from the last
    // polygon crossed. If that lookup fails, the start's height stays.
    if (npath > 0) {
        float h = out.point.y;
        if (dtStatusSucceed(impl_->query->getPolyHeight(path[npath - 1], ptr(out.point), &h))) out.point.y = h;
    }
    return out;
}

const NavSettings& NavMesh::settings() const { return impl_->settings; }
int NavMesh::tile_count() const { return impl_->tiles; }
int NavMesh::polygon_count() const { return impl_->polygons; }
Vec3 NavMesh::bounds_min() const { return impl_->bmin; }
Vec3 NavMesh::bounds_max() const { return impl_->bmax; }

}  // namespace eng
