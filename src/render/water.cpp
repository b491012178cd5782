/*
 * Holds the GLSL text for water. Four cosine waves add up to a slope of at most about 0.14, so the
 * normal tilts by no more than about 8 degrees.
 */
#include "render/water.h"

namespace render {

// The text has no #version line, so one must be put in front before compiling. Seen straight on,
// fresnel is 0.08 and the water's own colour dominates; edge on it is 1 and only sky is left. Fog
// is mixed in last, over the glint too.
const char* water_fragment_shader() {
    return R"(
in vec3 v_world;
in vec4 v_color;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform vec3 u_camera;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_sky;
uniform float u_time;
out vec4 frag;
void main() {
    vec2 p = v_world.xz;
    // Slopes of four waves travelling different ways.
    vec2 slope = vec2(0.0);
    slope += vec2(0.8, 0.6) * 0.05 * cos(dot(p, vec2(0.8, 0.6)) * 1.1 + u_time * 1.6);
    slope += vec2(-0.5, 0.87) * 0.04 * cos(dot(p, vec2(-0.5, 0.87)) * 1.9 + u_time * 2.1);
    slope += vec2(0.95, -0.3) * 0.03 * cos(dot(p, vec2(0.95, -0.3)) * 3.3 + u_time * 2.9);
    slope += vec2(-0.2, -0.98) * 0.02 * cos(dot(p, vec2(-0.2, -0.98)) * 5.7 + u_time * 3.7);
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 to_eye = normalize(u_camera - v_world);
    float facing = max(dot(n, to_eye), 0.0);
    float fresnel = 0.08 + 0.92 * pow(1.0 - facing, 4.0);
    vec3 reflected = reflect(-to_eye, n);
    float glint = pow(max(dot(reflected, -u_light_dir), 0.0), 80.0);
    vec3 colour = mix(v_color.rgb, u_sky, fresnel) + u_light_color * glint * 0.8;
    float d = length(v_world - u_camera) * u_fog_density;
    float fog = clamp(exp(-d * d), 0.0, 1.0);
    frag = vec4(mix(u_fog_color, colour, fog), 1.0);
}
)";
}

}  // namespace render
