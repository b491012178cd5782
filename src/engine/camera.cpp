/*
 * Converts between world, viewport and pixel coordinates for a perspective camera, and finds the
 * cameras in the world. Both directions rest on the same half-angle tangent and aspect ratio, so a
 * change to one must be matched in the other. The object's scale is left out throughout: position
 * and rotation alone define the view.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/world.h"

namespace eng {

void Camera::describe(Describe<Camera>& d) {
    d.field("field_of_view", &Camera::field_of_view);
    d.field("near_clip", &Camera::near_clip);
    d.field("far_clip", &Camera::far_clip);
    d.field("depth", &Camera::depth);
    d.field("clear_flags", &Camera::clear_flags);
    d.field("background", &Camera::background);
    d.field("culling_mask", &Camera::culling_mask);
}

Vec2 Camera::screen_size() const {
    // Both sides must be at least 1 pixel for the override to count; the initial zero size
    // therefore selects the Input system's.
    if (screen_override_.x >= 1.0f && screen_override_.y >= 1.0f) return screen_override_;
    return input(game_object().world()).screen_size();
}

float Camera::aspect() const {
    Vec2 s = screen_size();
    return s.x / s.y;
}

Vec3 Camera::view_direction(Vec2 ndc) const {
    float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
    return Vec3(ndc.x * tan_half * aspect(), ndc.y * tan_half, 1.0f);
}

Ray Camera::viewport_point_to_ray(Vec2 viewport) const {
    const Transform& t = transform();
    Quat rot = t.rotation();
    Vec3 local = view_direction(viewport * 2.0f - Vec2(1.0f));
    // local has z = 1, so multiplying it by near_clip puts the origin on the near plane.
    return Ray{t.position() + rot * (local * near_clip), glm::normalize(rot * local)};
}

Ray Camera::screen_point_to_ray(Vec3 pixel) const {
    return viewport_point_to_ray(Vec2(pixel) / screen_size());
}

Vec3 Camera::world_to_viewport_point(Vec3 world) const {
    const Transform& t = transform();
    Vec3 local = inverse(t.rotation()) * (world - t.position());
    float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
    // Keeps a point in the camera's own plane from dividing by zero; the returned z stays the
    // unclamped distance. With a 90 degree view and aspect 1, local (1, 0, 2) gives ndc (0.5, 0)
    // and viewport (0.75, 0.5).
    float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    Vec2 ndc(local.x / (z * tan_half * aspect()), local.y / (z * tan_half));
    return Vec3((ndc + Vec2(1.0f)) * 0.5f, local.z);
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    Vec3 v = world_to_viewport_point(world);
    return Vec3(Vec2(v) * screen_size(), v.z);
}

Vec3 Camera::screen_to_world_point(Vec3 pixel) const {
    const Transform& t = transform();
    // Since view_direction has z = 1, scaling by pixel.z sets the depth along the forward axis,
    // not the distance along the ray.
    Vec3 local = view_direction(Vec2(pixel) / screen_size() * 2.0f - Vec2(1.0f)) * pixel.z;
    return t.position() + t.rotation() * local;
}

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    return glm::inverse(trs(t.position(), t.rotation(), Vec3(1.0f)));
}

Mat4 Camera::projection_matrix() const {
    return glm::perspectiveLH_NO(glm::radians(field_of_view), aspect(), near_clip, far_clip);
}

Camera* Camera::main() {
    static const Name main_camera("MainCamera");
    static thread_local std::vector<ObjectRef> tagged;
    world().find_all_with_tag(main_camera, tagged);
    for (const ObjectRef& r : tagged) {
        GameObject* o = r.get();
        if (!o) continue;
        for (int i = 0; i < o->component_count(); ++i)
            if (auto* cam = component_cast<Camera>(&o->component_at(i)); cam && cam->enabled()) return cam;
    }
    return nullptr;
}

void Camera::all_cameras(std::vector<Camera*>& out) {
    world().find_objects_of_type<Camera>(out);
    std::erase_if(out, [](Camera* c) { return !c->enabled(); });
    // The sort must be stable to keep the found order among cameras of equal depth.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Camera, "Camera")
