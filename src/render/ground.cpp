#include "render/ground.h"

#include <cstdint>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/log.h"
#include "render/gl.h"
#include "render/png.h"

namespace render {
namespace {

// The terrain's vertices carry the weights of the palette's four bands; u_channels turns them into weights of
// the texture's four patterns. Lit per vertex as the other meshes are; the fog too (the grid is fine enough,
// and a pixel of ground then costs one texture read and a blend).
const char* ground_vs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in vec4 a_bands;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat4 u_channels;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform float u_fog_density;
uniform vec3 u_camera;
out vec2 v_uv;
out vec3 v_color;
out vec4 v_weights;
out float v_plain;
out float v_fog;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(u_model) * a_normal);
    float diffuse = max(dot(n, -u_light_dir), 0.0);
    v_color = a_color * (u_ambient + u_light_color * diffuse);
    v_weights = u_channels * a_bands;
    v_plain = 0.5 * (1.0 - dot(v_weights, vec4(1.0)));
    v_uv = world.xz * 0.16;
    float d = length(world.xyz - u_camera) * u_fog_density;
    v_fog = clamp(exp(-d * d), 0.0, 1.0);
    gl_Position = u_view_projection * world;
}
)";

// Patterns average about a half: a pixel's shade is 1 on average, lighter and darker about it. The plain share
// (what the weights leave of 1) reads as that average.
const char* ground_fs = R"(
in vec2 v_uv;
in vec3 v_color;
in vec4 v_weights;
in float v_plain;
in float v_fog;
uniform sampler2D u_ground;
uniform vec3 u_fog_color;
out vec4 frag;
void main() {
    float shade = 0.35 + 1.3 * (dot(texture(u_ground, v_uv), v_weights) + v_plain);
    frag = vec4(mix(u_fog_color, v_color * shade, v_fog), 1.0);
}
)";

bool load_texture(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    if (read_png(file, rgba, w, h) && w > 0 && h > 0) return true;
    eng::log_warning("ground texture " + file.string() + " is missing or unreadable; the ground is drawn plain");
    rgba.assign(4, 128);
    w = h = 1;
    return false;
}

}  // namespace

eng::Vec4 surface_channels(eng::GroundSurface s) {
    switch (s) {
        case eng::GroundSurface::sand: return {1.0f, 0.0f, 0.0f, 0.0f};
        case eng::GroundSurface::snow: return {0.45f, 0.0f, 0.0f, 0.0f};
        case eng::GroundSurface::grass: return {0.0f, 1.0f, 0.0f, 0.0f};
        case eng::GroundSurface::rock: return {0.0f, 0.0f, 1.0f, 0.0f};
        case eng::GroundSurface::concrete: return {0.0f, 0.0f, 0.0f, 0.6f};
        case eng::GroundSurface::mud: return {0.3f, 0.0f, 0.25f, 0.4f};
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

bool GroundPainter::init(const std::string& asset_dir, std::string& error) {
    if (!shader_.build(ground_vs, ground_fs, error)) return false;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    load_texture(std::filesystem::path(asset_dir) / "textures" / "terrain" / "ground.png", rgba, w, h);
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void GroundPainter::release() {
    shader_.release();
    gl::DeleteTextures(1, &texture_);
    texture_ = 0;
}

void GroundPainter::begin(const Lighting& lighting) {
    shader_.use();
    apply_lighting(shader_, lighting);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::Uniform1i(shader_.location("u_ground"), 0);
    // The grid's top faces wind clockwise on screen, as the meshes' outsides do; the hidden far sides of hills
    // are not drawn.
    gl::Enable(GL_CULL_FACE);
    gl::FrontFace(GL_CW);
}

void GroundPainter::draw(const GpuMesh& mesh, const eng::Mat4& model, const eng::TerrainPalette& palette,
                         std::span<const GroundRange> ranges) {
    eng::Mat4 channels(0.0f);
    for (int band = 0; band < 4; ++band) channels[band] = surface_channels(palette.surfaces[band]);
    gl::UniformMatrix4fv(shader_.location("u_model"), 1, GL_FALSE, glm::value_ptr(model));
    gl::UniformMatrix4fv(shader_.location("u_channels"), 1, GL_FALSE, glm::value_ptr(channels));
    gl::BindVertexArray(mesh.vao);
    for (const GroundRange& r : ranges)
        gl::DrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(static_cast<std::uintptr_t>(r.first) * sizeof(unsigned)));
}

void GroundPainter::end() {
    gl::Disable(GL_CULL_FACE);
    gl::FrontFace(GL_CCW);
    gl::BindVertexArray(0);
    gl::BindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace render
