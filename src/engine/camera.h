// The Camera component: a perspective view from its object's Transform (looking
// along +Z, +Y up, +X right), with the queries game code aims and places things with.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Describe;

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

// Screen points are pixels from the bottom-left; the screen size is the Input
// system's unless set on the camera.
class Camera : public Component {
public:
    enum class ClearFlags { skybox = 0, solid_color = 1, depth_only = 2, nothing = 3 };

    static void describe(Describe<Camera>& d);

    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    int depth = 0;                // lower draws first
    ClearFlags clear_flags = ClearFlags::skybox;
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    int culling_mask = -1;        // bit per layer; -1: everything

    // Screen size in pixels: the one set here, else the Input system's.
    Vec2 screen_size() const;
    void set_screen_size(Vec2 pixels) { screen_override_ = pixels; }
    float aspect() const;

    // A ray from the near plane through a pixel (z of the point is ignored).
    Ray screen_point_to_ray(Vec3 pixel) const;
    Ray screen_point_to_ray(Vec2 pixel) const { return screen_point_to_ray(Vec3(pixel, 0.0f)); }
    // The same for a point of the view in 0..1 (0,0 bottom-left).
    Ray viewport_point_to_ray(Vec2 viewport) const;
    // Pixel x, y and z = distance in front of the camera along its forward axis
    // (negative behind it).
    Vec3 world_to_screen_point(Vec3 world) const;
    Vec3 world_to_viewport_point(Vec3 world) const;
    // The world point at pixel x, y, z units in front of the camera.
    Vec3 screen_to_world_point(Vec3 pixel) const;

    // Left-handed view and projection (OpenGL depth range) for the renderer.
    Mat4 view_matrix() const;
    Mat4 projection_matrix() const;

    // The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    // Enabled cameras on active objects, lowest depth first (world object order among equals).
    static void all_cameras(std::vector<Camera*>& out);

private:
    Vec2 screen_override_{0.0f};
    Vec3 view_direction(Vec2 ndc) const;  // camera space, z = 1
};

}  // namespace eng
