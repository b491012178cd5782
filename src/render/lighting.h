// The light a view is drawn in: the sun, the ambient light and the fog, and where the eye is. Worked out once
// per view and handed to each shader that lights the scene.
#pragma once
#include "engine/math.h"

namespace render {

struct Lighting {
    eng::Mat4 view_projection{1.0f};
    eng::Vec3 light_dir{0.0f, -1.0f, 0.0f};  // the way the sun shines
    eng::Color light{1, 1, 1, 1};
    eng::Color ambient{0.4f, 0.4f, 0.4f, 1};
    eng::Color fog_color{0.7f, 0.75f, 0.8f, 1};
    float fog_density = 0.0f;  // 0: no fog
    eng::Vec3 camera{0.0f};
    float time = 0.0f;  // seconds of the world's clock, for what moves by itself (water)
};

class Shader;
// Sets the uniforms of `lighting` a shader has (u_view_projection, u_light_dir, u_light_color, u_ambient,
// u_fog_color, u_fog_density, u_camera, u_time); the shader must be in use.
void apply_lighting(const Shader& shader, const Lighting& lighting);

}  // namespace render
