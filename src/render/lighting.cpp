/*
 * Copies one view's Lighting into the uniforms of the shader in use, so that shaders given the
 * same struct agree on sun, fog, eye and clock.
 */
#include "render/lighting.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/gl.h"
#include "render/shader.h"

namespace render {

void apply_lighting(const Shader& shader, const Lighting& l) {
    // glm stores matrices by column, as GL reads them, so no transpose is asked for.
    gl::UniformMatrix4fv(shader.location("u_view_projection"), 1, GL_FALSE, glm::value_ptr(l.view_projection));
    gl::Uniform3f(shader.location("u_light_dir"), l.light_dir.x, l.light_dir.y, l.light_dir.z);
    gl::Uniform3f(shader.location("u_light_color"), l.light.r, l.light.g, l.light.b);
    gl::Uniform3f(shader.location("u_ambient"), l.ambient.r, l.ambient.g, l.ambient.b);
    gl::Uniform3f(shader.location("u_fog_color"), l.fog_color.r, l.fog_color.g, l.fog_color.b);
    gl::Uniform1f(shader.location("u_fog_density"), l.fog_density);
    gl::Uniform3f(shader.location("u_camera"), l.camera.x, l.camera.y, l.camera.z);
    gl::Uniform1f(shader.location("u_time"), l.time);
}

}  // namespace render
