#include "render/renderer.h"

#include <algorithm>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/figure.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/render_components.h"
#include "engine/terrain/heightfield.h"
#include "engine/world.h"
#include "render/figures.h"
#include "render/gl.h"

namespace render {
namespace {

const char* lit_vs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
uniform mat4 u_mvp;
uniform mat4 u_model;
out vec3 v_normal;
out vec3 v_world;
out vec3 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_color = a_color;
    v_normal = transpose(inverse(mat3(u_model))) * a_normal;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

const char* lit_fs = R"(
in vec3 v_normal;
in vec3 v_world;
in vec3 v_color;
uniform vec4 u_color;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform vec3 u_camera;
out vec4 frag;
void main() {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_light_dir), 0.0);
    vec3 lit = u_color.rgb * v_color * (u_ambient + u_light_color * diffuse);
    float d = length(v_world - u_camera) * u_fog_density;
    float fog = clamp(exp(-d * d), 0.0, 1.0);
    frag = vec4(mix(u_fog_color, lit, fog), u_color.a);
}
)";

// The sky is drawn behind everything from the direction each pixel looks in, in the
// sky's own turned frame: a gradient from the horizon up, and soft cloud banks that
// turn with the sky.
const char* sky_vs = R"(
layout(location = 0) in vec2 a_position;
uniform mat4 u_clip_to_sky;
out vec4 v_far;
void main() {
    v_far = u_clip_to_sky * vec4(a_position, 1.0, 1.0);
    gl_Position = vec4(a_position, 0.999, 1.0);
}
)";

const char* sky_fs = R"(
in vec4 v_far;
uniform vec3 u_top;
uniform vec3 u_horizon;
out vec4 frag;
void main() {
    vec3 d = normalize(v_far.xyz / v_far.w);
    vec3 sky = mix(u_horizon, u_top, smoothstep(-0.05, 0.55, d.y));
    float around = atan(d.x, d.z);
    float banks = (0.5 + 0.5 * sin(around * 5.0 + 1.3 * sin(around * 3.0))) *
                  (0.5 + 0.5 * sin(around * 11.0 + d.y * 9.0));
    float height = smoothstep(0.02, 0.18, d.y) * (1.0 - smoothstep(0.35, 0.75, d.y));
    float cloud = smoothstep(0.3, 0.8, banks) * height;
    frag = vec4(mix(sky, mix(u_horizon, vec3(1.0), 0.55), 0.6 * cloud), 1.0);
}
)";

eng::Color read_color(const nlohmann::json& j, eng::Color fallback) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return fallback;
    for (const auto& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

eng::Mat4 view_matrix(eng::Vec3 position, eng::Quat rotation) {
    return glm::inverse(eng::trs(position, rotation, eng::Vec3(1.0f)));
}

void set_color(int loc, eng::Color c) { gl::Uniform4f(loc, c.r, c.g, c.b, c.a); }
void set_rgb(int loc, eng::Color c) { gl::Uniform3f(loc, c.r, c.g, c.b); }

}  // namespace

bool Renderer::init(const std::string& asset_dir, std::string& error) {
    std::string ui_error;
    ui_ok_ = ui_.init(asset_dir, ui_error);
    if (!ui_ok_) eng::log_error("interface: " + ui_error);
    if (!lit_.build(lit_vs, lit_fs, error) || !sky_.build(sky_vs, sky_fs, error)) return false;
    if (!meshes_.init()) {
        error = "could not upload the primitive meshes";
        return false;
    }
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    unsigned vbo = 0;
    gl::GenVertexArrays(1, &sky_vao_);
    gl::BindVertexArray(sky_vao_);
    gl::GenBuffers(1, &vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::BindVertexArray(0);
    return true;
}

void Renderer::release() {
    ui_.release();
    terrains_.release();
    meshes_.release();
    lit_.release();
    sky_.release();
}

const Material& Renderer::material(eng::World& world, const eng::AssetId& id) {
    std::string key = id.str();
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    Material m;
    std::ifstream in(world.asset_dir() / "materials" / (id.path + ".json"));
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (j.is_object()) {
        m.color = read_color(j.value("color", nlohmann::json()), m.color);
        if (j.contains("horizon")) {
            m.horizon = read_color(j["horizon"], m.color);
            m.has_horizon = true;
        }
    } else {
        eng::log_warning("material " + key + " is missing or not a JSON object; drawn grey");
    }
    return materials_.emplace(key, m).first->second;
}

std::vector<View> Renderer::collect_views(eng::World& world, float aspect) const {
    std::vector<View> views;
    std::vector<eng::Camera*> cameras;
    eng::Camera::all_cameras(cameras);
    for (eng::Camera* c : cameras) {
        View v;
        v.position = c->transform().position();
        v.view = c->view_matrix();
        v.projection = glm::perspectiveLH_NO(glm::radians(c->field_of_view), aspect, c->near_clip, c->far_clip);
        v.clear_sky = c->clear_flags != eng::Camera::ClearFlags::depth_only;
        v.culling_mask = static_cast<unsigned>(c->culling_mask);
        views.push_back(v);
    }
    if (!views.empty()) return views;
    // No camera component: look from the object tagged "MainCamera", or over the scene.
    View v;
    if (eng::GameObject* cam = world.find_with_tag("MainCamera")) {
        v.position = cam->transform().position();
        v.view = view_matrix(v.position, cam->transform().rotation());
    } else {
        v.position = {0, 6, -12};
        v.view = view_matrix(v.position, eng::look_rotation(eng::Vec3(0, -0.4f, 1)));
    }
    v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.1f, 2000.0f);
    views.push_back(v);
    return views;
}

eng::Mat4 sky_clip_to_direction(const eng::Mat4& view, const eng::Mat4& projection, float rotation_degrees) {
    const eng::Mat4 turn = glm::mat4_cast(eng::angle_axis(rotation_degrees, eng::Vec3(0, 1, 0)));
    const eng::Mat4 rotation_only = eng::Mat4(glm::mat3(view));
    return glm::inverse(turn) * glm::inverse(projection * rotation_only);
}

void Renderer::draw_sky(eng::World& world, const View& view) {
    const eng::RenderSettings& rs = world.render_settings();
    eng::Color top = rs.ambient, horizon = rs.fog ? rs.fog_color : rs.ambient;
    if (!rs.sky.empty()) {
        const Material& m = material(world, rs.sky);
        top = m.color;
        horizon = m.has_horizon ? m.horizon : eng::lerp(m.color, eng::Color{1, 1, 1, 1}, 0.35f);
    }
    gl::DepthMask(GL_FALSE);
    sky_.use();
    const eng::Mat4 clip_to_sky = sky_clip_to_direction(view.view, view.projection, rs.sky_rotation);
    gl::UniformMatrix4fv(sky_.location("u_clip_to_sky"), 1, GL_FALSE, glm::value_ptr(clip_to_sky));
    set_rgb(sky_.location("u_top"), top);
    set_rgb(sky_.location("u_horizon"), horizon);
    gl::BindVertexArray(sky_vao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
    gl::DepthMask(GL_TRUE);
}

bool Renderer::visible(const eng::Component& c, const View& view) {
    return c.enabled() && (view.culling_mask & (1u << (c.game_object().layer() & 31)));
}

void Renderer::draw_mesh(const MeshPass& pass, const GpuMesh& mesh, const eng::Mat4& model, eng::Color color) {
    eng::Mat4 mvp = pass.view_projection * model;
    gl::UniformMatrix4fv(pass.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    gl::UniformMatrix4fv(pass.model, 1, GL_FALSE, glm::value_ptr(model));
    set_color(pass.color, color);
    gl::BindVertexArray(mesh.vao);
    gl::DrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
}

void Renderer::draw_meshes(eng::World& world, const View& view) {
    const eng::RenderSettings& rs = world.render_settings();
    eng::Vec3 light_dir = eng::normalized(eng::Vec3(0.3f, -1.0f, 0.5f));
    eng::Color light{1, 1, 1, 1};
    if (auto* sun = world.find_object_of_type<eng::Light>(); sun && sun->enabled()) {
        light_dir = sun->transform().forward();
        light = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
    }
    lit_.use();
    gl::Uniform3f(lit_.location("u_light_dir"), light_dir.x, light_dir.y, light_dir.z);
    set_rgb(lit_.location("u_light_color"), light);
    set_rgb(lit_.location("u_ambient"), rs.ambient);
    set_rgb(lit_.location("u_fog_color"), rs.fog_color);
    gl::Uniform1f(lit_.location("u_fog_density"), rs.fog ? rs.fog_density : 0.0f);
    gl::Uniform3f(lit_.location("u_camera"), view.position.x, view.position.y, view.position.z);
    MeshPass pass{view.projection * view.view, lit_.location("u_mvp"), lit_.location("u_model"),
                  lit_.location("u_color")};
    draw_terrains(world, view, pass);
    // Meshes without a colour attribute read this constant: white, so their colour alone shows. Set after
    // the terrains, whose per-vertex colours may leave the current value undefined.
    gl::VertexAttrib4f(2, 1, 1, 1, 1);
    std::vector<eng::MeshRenderer*> renderers;
    world.find_objects_of_type<eng::MeshRenderer>(renderers);
    for (eng::MeshRenderer* r : renderers) {
        if (!visible(*r, view)) continue;
        const eng::Transform& t = r->transform();
        eng::Color c = r->material.empty() ? r->color : material(world, r->material).color;
        draw_mesh(pass, meshes_.get(r->mesh), eng::trs(t.position(), t.rotation(), t.lossy_scale()), c);
    }
    std::vector<eng::Figure*> figures;
    world.find_objects_of_type<eng::Figure>(figures);
    std::vector<FigurePart> parts;
    for (eng::Figure* f : figures) {
        if (!visible(*f, view)) continue;
        const eng::Transform& t = f->transform();
        eng::Mat4 base = eng::trs(t.position(), t.rotation(), t.lossy_scale());
        build_figure(*f, world.time().time, parts);
        for (const FigurePart& p : parts) draw_mesh(pass, meshes_.get(p.mesh), base * p.local, p.color);
    }
    draw_effects(world, view, pass);
    gl::BindVertexArray(0);
}

void Renderer::draw_terrains(eng::World& world, const View& view, const MeshPass& pass) {
    std::vector<eng::Heightfield*> grounds;
    world.find_objects_of_type<eng::Heightfield>(grounds);
    for (eng::Heightfield* h : grounds) {
        if (!visible(*h, view)) continue;
        const eng::Transform& t = h->transform();
        const eng::Mat4 model = eng::trs(t.position(), t.rotation(), t.lossy_scale()) *
                                glm::translate(eng::Mat4(1.0f), h->center);
        draw_mesh(pass, terrains_.get(*h), model, eng::colors::white);
    }
}

// Particles as camera-facing quads and lines as thin boxes along their segments, drawn flat
// (full ambient, no sun) through the lit shader. A line is drawn by the cameras whose
// culling mask holds its layer, like a mesh, so an overlay camera does not draw it again.
void Renderer::draw_effects(eng::World& world, const View& view, const MeshPass& pass) {
    std::vector<eng::ParticleSystem*> systems;
    world.find_objects_of_type<eng::ParticleSystem>(systems);
    std::vector<eng::LineRenderer*> lines;
    world.find_objects_of_type<eng::LineRenderer>(lines);
    if (systems.empty() && lines.empty()) return;
    gl::Uniform3f(lit_.location("u_ambient"), 1, 1, 1);
    gl::Uniform3f(lit_.location("u_light_color"), 0, 0, 0);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    eng::Quat facing = glm::quat_cast(eng::Mat4(glm::mat3(glm::inverse(view.view))));
    const GpuMesh& quad = meshes_.get("quad");
    for (eng::ParticleSystem* ps : systems)
        for (const eng::Particle& p : ps->particles())
            draw_mesh(pass, quad, eng::trs(p.position, facing, eng::Vec3(p.size)), ps->color_at(p));
    const GpuMesh& box = meshes_.get("box");
    for (eng::LineRenderer* l : lines) {
        if (!visible(*l, view)) continue;  // each camera draws the lines of its own layers only
        const eng::Transform& t = l->transform();
        for (std::size_t i = 0; i + 1 < l->positions.size(); ++i) {
            eng::Vec3 a = l->use_world_space ? l->positions[i] : t.transform_point(l->positions[i]);
            eng::Vec3 b = l->use_world_space ? l->positions[i + 1] : t.transform_point(l->positions[i + 1]);
            float len = eng::distance(a, b);
            if (len < 1e-4f) continue;
            draw_mesh(pass, box, eng::trs((a + b) * 0.5f, eng::look_rotation(b - a), {l->width, l->width, len}),
                      l->color);
        }
    }
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

void Renderer::draw(eng::World& world, int width, int height) {
    gl::Viewport(0, 0, width, height);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_CULL_FACE);
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.6f;
    std::vector<View> views = collect_views(world, aspect);  // in depth order
    terrains_.sweep(world);
    bool first = true;
    for (const View& v : views) {
        // Each later camera starts on a fresh depth buffer; one that clears to the sky then covers
        // everything drawn before it (the sky is drawn without a depth test against old depths).
        if (!first) gl::Clear(GL_DEPTH_BUFFER_BIT);
        if (v.clear_sky || first) draw_sky(world, v);
        first = false;
        draw_meshes(world, v);
    }
    if (ui_ok_) {
        eng::collect_ui_draw_commands(world, ui_commands_);
        ui_.draw(ui_commands_, width, height);
    }
}

std::vector<std::uint8_t> Renderer::read_pixels(int width, int height) const {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom-up; images top-down.
    std::vector<std::uint8_t> flipped(rgba.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return flipped;
}

}  // namespace render
