/*
 * Turns the rows of a clip matrix into six inward-facing planes, then tests boxes and spheres by
 * their signed distance to each plane in turn. The planes are scaled to unit normals first, so a
 * distance can be compared directly with a radius or a box's reach.
 */
#include "engine/frustum.h"

#include <cmath>

namespace eng {
namespace {

Plane normalized_plane(Vec4 p) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length <= 0.0f) return {Vec3(0.0f), 1.0f};  // a degenerate plane rejects nothing
    return {Vec3(p) / length, p.w / length};
}

float signed_distance(const Plane& plane, Vec3 p) { return dot(plane.normal, p) + plane.offset; }

}  // namespace

Frustum frustum_of(const Mat4& m) {
    // Rows of the matrix: a clip point is inside when -w <= x, y, z <= w.
    const Vec4 x(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 y(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 z(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
    // The test -w <= x is w + x >= 0, and x <= w is w - x >= 0, so each sum or difference of rows
    // is already an inward-facing plane.
    return {{normalized_plane(w + x), normalized_plane(w - x), normalized_plane(w + y), normalized_plane(w - y),
             normalized_plane(w + z), normalized_plane(w - z)}};
}

Bounds transform_bounds(const Bounds& local, const Mat4& model) {
    Bounds out;
    out.center = Vec3(model * Vec4(local.center, 1.0f));
    // Absolute values keep the three local axes from cancelling: half sizes (1, 1, 1) turned 45
    // degrees about z give 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
    for (int axis = 0; axis < 3; ++axis)
        out.extents[axis] = std::abs(model[0][axis]) * local.extents.x + std::abs(model[1][axis]) * local.extents.y +
                            std::abs(model[2][axis]) * local.extents.z;
    return out;
}

bool intersects(const Frustum& frustum, const Bounds& box) {
    for (const Plane& p : frustum.planes) {
        // Half the box's width along the normal. With reach 2, a centre at distance -3 is wholly
        // outside, while one at -1 still straddles the plane.
        const float reach = std::abs(p.normal.x) * box.extents.x + std::abs(p.normal.y) * box.extents.y +
                            std::abs(p.normal.z) * box.extents.z;
        if (signed_distance(p, box.center) < -reach) return false;
    }
    return true;
}

bool intersects_sphere(const Frustum& frustum, Vec3 center, float radius) {
    for (const Plane& p : frustum.planes)
        if (signed_distance(p, center) < -radius) return false;
    return true;
}

}  // namespace eng
