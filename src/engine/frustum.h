// What a camera can see: the six planes of a view-projection's frustum and tests of axis-aligned
// boxes and spheres against them, so a renderer skips what lies wholly outside a camera's view.
// Conservative: a box near a corner may pass though it shows nothing; a visible box never fails.
#pragma once
#include <array>

#include "engine/math.h"

namespace eng {

// An axis-aligned box by its centre and half sizes.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};
};

// Points p with dot(normal, p) + offset >= 0 lie on the inner side.
struct Plane {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float offset = 0.0f;
};

struct Frustum {
    std::array<Plane, 6> planes;  // left, right, bottom, top, near, far
};

// The frustum of a view-projection matrix with clip depth in [-w, w] (the OpenGL convention).
Frustum frustum_of(const Mat4& view_projection);

// The world box around a local box moved by model (rotations and scales widen it to stay around).
Bounds transform_bounds(const Bounds& local, const Mat4& model);

// False only when the box lies wholly outside one of the planes.
bool intersects(const Frustum& frustum, const Bounds& box);
bool intersects_sphere(const Frustum& frustum, Vec3 center, float radius);

}  // namespace eng
