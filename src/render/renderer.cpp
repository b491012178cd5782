#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <fstream>
#include <iterator>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/figure.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/render_scale.h"
#include "engine/render_components.h"
#include "engine/terrain/heightfield.h"
#include "engine/world.h"
#include "render/figures.h"
#include "render/gl.h"
#include "render/water.h"

namespace render {
namespace {

// Every lit draw is instanced: the model matrix and the colour come per instance. The sun and the ambient
// light are taken per vertex (the faces of the primitives are flat or gently curved); the fog per pixel, so a
// large ground fades right. The normal goes through the cofactor of the model's 3x3 (the inverse transpose
// up to scale), turned round for mirrored models.
const char* lit_vs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in mat4 a_model;
layout(location = 7) in vec4 a_tint;
uniform mat4 u_view_projection;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
out vec3 v_world;
out vec4 v_color;
out vec2 v_local;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_local = a_position.xy;
    mat3 m = mat3(a_model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cofactor * a_normal * sign(dot(m[0], cofactor[0])));
    float diffuse = max(dot(n, -u_light_dir), 0.0);
    v_color = vec4(a_color * a_tint.rgb * (u_ambient + u_light_color * diffuse), a_tint.a);
    gl_Position = u_view_projection * world;
}
)";

const char* lit_fs = R"(
in vec3 v_world;
in vec4 v_color;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform vec3 u_camera;
out vec4 frag;
void main() {
    float d = length(v_world - u_camera) * u_fog_density;
    float fog = clamp(exp(-d * d), 0.0, 1.0);
    frag = vec4(mix(u_fog_color, v_color.rgb, fog), v_color.a);
}
)";

// Particles are round: the quad's own coordinates (-0.5..0.5) fade its colour out towards a soft rim, so a
// puff of smoke or a spark reads as a blob, not a square card.
const char* particle_fs = R"(
in vec3 v_world;
in vec4 v_color;
in vec2 v_local;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform vec3 u_camera;
out vec4 frag;
void main() {
    float alpha = v_color.a * (1.0 - smoothstep(0.2, 0.5, length(v_local)));
    if (alpha < 0.01) discard;
    float d = length(v_world - u_camera) * u_fog_density;
    float fog = clamp(exp(-d * d), 0.0, 1.0);
    frag = vec4(mix(u_fog_color, v_color.rgb, fog), alpha);
}
)";

// The sky is drawn where nothing else was, from the direction each point of a grid over the screen looks in,
// in the sky's own turned frame: a gradient from the horizon up, and soft cloud banks that turn with the sky.
// The colour is worked out at the grid's points and blended between them, so a sky pixel costs no more than
// a blend of two colours.
const char* sky_vs = R"(
layout(location = 0) in vec2 a_position;
uniform mat4 u_clip_to_sky;
uniform vec3 u_top;
uniform vec3 u_horizon;
out vec3 v_sky;
void main() {
    vec4 far = u_clip_to_sky * vec4(a_position, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w);
    vec3 sky = mix(u_horizon, u_top, smoothstep(-0.05, 0.55, d.y));
    float around = atan(d.x, d.z);
    float banks = (0.5 + 0.5 * sin(around * 5.0 + 1.3 * sin(around * 3.0))) *
                  (0.5 + 0.5 * sin(around * 11.0 + d.y * 9.0));
    float height = smoothstep(0.02, 0.18, d.y) * (1.0 - smoothstep(0.35, 0.75, d.y));
    float cloud = smoothstep(0.3, 0.8, banks) * height;
    v_sky = mix(sky, mix(u_horizon, vec3(1.0), 0.55), 0.6 * cloud);
    gl_Position = vec4(a_position, 1.0, 1.0);  // on the far plane: shown only where the depth is still clear
}
)";

const char* sky_fs = R"(
in vec3 v_sky;
out vec4 frag;
void main() {
    frag = vec4(v_sky, 1.0);
}
)";

// Points of the sky's grid over the screen, from -1 to 1 both ways.
constexpr int sky_columns = 32, sky_rows = 20;

eng::Color read_color(const nlohmann::json& j, eng::Color fallback) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return fallback;
    for (const auto& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

eng::Mat4 view_matrix(eng::Vec3 position, eng::Quat rotation) {
    return glm::inverse(eng::trs(position, rotation, eng::Vec3(1.0f)));
}

void set_rgb(int loc, eng::Color c) { gl::Uniform3f(loc, c.r, c.g, c.b); }

}  // namespace

bool Renderer::init(const std::string& asset_dir, std::string& error) {
    std::string ui_error;
    ui_ok_ = ui_.init(asset_dir, ui_error);
    if (!ui_ok_) eng::log_error("interface: " + ui_error);
    if (!lit_.build(lit_vs, lit_fs, error) || !sky_.build(sky_vs, sky_fs, error) ||
        !water_.build(lit_vs, water_fragment_shader(), error) || !particle_.build(lit_vs, particle_fs, error) || !ground_.init(asset_dir, error) ||
        !target_.init(error) || !mask_.init(error))
        return false;
    if (!meshes_.init()) {
        error = "could not upload the primitive meshes";
        return false;
    }
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    gl::GenVertexArrays(1, &quad_vao_);
    gl::BindVertexArray(quad_vao_);
    gl::GenBuffers(1, &quad_vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    upload_sky_grid();
    gl::BindVertexArray(0);
    gl::GenBuffers(1, &instance_vbo_);
    return true;
}

void Renderer::release() {
    ui_.release();
    terrains_.release();
    meshes_.release();
    lit_.release();
    sky_.release();
    water_.release();
    particle_.release();
    ground_.release();
    target_.release();
    mask_.release();
    gl::DeleteBuffers(1, &instance_vbo_);
    gl::DeleteBuffers(1, &quad_vbo_);
    gl::DeleteVertexArrays(1, &quad_vao_);
    instance_vbo_ = quad_vbo_ = quad_vao_ = 0;
    gl::DeleteBuffers(1, &sky_grid_.vbo);
    gl::DeleteBuffers(1, &sky_grid_.ibo);
    gl::DeleteVertexArrays(1, &sky_grid_.vao);
    sky_grid_ = {};
}

const Material& Renderer::material(eng::World& world, const eng::AssetId& id) {
    std::string key = id.str();
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    std::ifstream in(world.asset_dir() / "materials" / (id.path + ".json"));
    const std::string text = in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    return materials_.emplace(key, read_material(text, key)).first->second;
}

Material read_material(std::string_view text, std::string_view name) {
    Material m;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        m.color = read_color(j.value("color", nlohmann::json()), m.color);
        if (j.contains("horizon")) {
            m.horizon = read_color(j["horizon"], m.color);
            m.has_horizon = true;
        }
        m.water = j.value("water", false) == true;
    } else {
        eng::log_warning("material " + std::string(name) + " is missing or not a JSON object; drawn grey");
    }
    return m;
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
    gl::BindVertexArray(sky_grid_.vao);
    gl::DrawElements(GL_TRIANGLES, sky_grid_.index_count, GL_UNSIGNED_INT, nullptr);
    gl::DepthMask(GL_TRUE);
}

void Renderer::upload_sky_grid() {
    std::vector<float> points;
    std::vector<unsigned> indices;
    for (int r = 0; r <= sky_rows; ++r)
        for (int c = 0; c <= sky_columns; ++c)
            points.insert(points.end(), {2.0f * static_cast<float>(c) / sky_columns - 1.0f,
                                         2.0f * static_cast<float>(r) / sky_rows - 1.0f});
    const unsigned row = sky_columns + 1;
    for (unsigned r = 0; r < static_cast<unsigned>(sky_rows); ++r)
        for (unsigned c = 0; c < static_cast<unsigned>(sky_columns); ++c) {
            const unsigned a = r * row + c;
            indices.insert(indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    gl::GenVertexArrays(1, &sky_grid_.vao);
    gl::BindVertexArray(sky_grid_.vao);
    gl::GenBuffers(1, &sky_grid_.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, sky_grid_.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(float)), points.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &sky_grid_.ibo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, sky_grid_.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl::BindVertexArray(0);
    sky_grid_.index_count = static_cast<int>(indices.size());
}

bool Renderer::visible(const eng::Component& c, const View& view) {
    return c.enabled() && (view.culling_mask & (1u << (c.game_object().layer() & 31)));
}

namespace {

eng::Mat4 model_of(const eng::Transform& t) { return eng::trs(t.position(), t.rotation(), t.lossy_scale()); }

// Keeps a draw when its mesh's box, moved by the model, reaches into the camera's frustum.
void add_if_seen(std::vector<MeshDraw>& out, const eng::Frustum& frustum, eng::Vec3 eye, const GpuMesh& mesh,
                 const eng::Mat4& model, eng::Color color) {
    const eng::Bounds box = eng::transform_bounds(mesh.bounds, model);
    if (!eng::intersects(frustum, box)) return;
    out.push_back({&mesh, model, color, eng::distance(eye, box.center)});
}

}  // namespace

void Renderer::gather_opaque(eng::World& world, const View& view, const eng::Frustum& frustum) {
    opaque_.clear();
    water_draws_.clear();
    grounds_.clear();
    ground_ranges_.clear();
    std::vector<eng::MeshRenderer*> renderers;
    world.find_objects_of_type<eng::MeshRenderer>(renderers);
    for (eng::MeshRenderer* r : renderers) {
        if (!visible(*r, view)) continue;
        const Material* m = r->material.empty() ? nullptr : &material(world, r->material);
        add_if_seen(m && m->water ? water_draws_ : opaque_, frustum, view.position, meshes_.get(r->mesh),
                    model_of(r->transform()), m ? m->color : r->color);
    }
    std::vector<eng::Figure*> figures;
    world.find_objects_of_type<eng::Figure>(figures);
    std::vector<FigurePart> parts;
    for (eng::Figure* f : figures) {
        if (!visible(*f, view)) continue;
        const eng::Mat4 base = model_of(f->transform());
        const float distance = eng::distance(view.position, f->transform().position());
        build_figure(*f, world.time().time, parts, figure_detail(f->height, distance, view.projection[1][1]));
        for (const FigurePart& p : parts)
            add_if_seen(opaque_, frustum, view.position, meshes_.get(p.mesh), base * p.local, p.color);
    }
    std::vector<eng::Heightfield*> grounds;
    world.find_objects_of_type<eng::Heightfield>(grounds);
    for (eng::Heightfield* h : grounds) {
        if (!visible(*h, view)) continue;
        const eng::Mat4 model = model_of(h->transform()) * glm::translate(eng::Mat4(1.0f), h->center);
        const TerrainGpu& terrain = terrains_.get(*h);
        if (!eng::intersects(frustum, eng::transform_bounds(terrain.mesh.bounds, model))) continue;
        // The chunks it sees, nearest first: near hills then hide the ground behind them from the depth test.
        const std::size_t first = ground_ranges_.size();
        std::vector<std::pair<float, GroundRange>> seen;
        for (const TerrainChunk& c : terrain.chunks) {
            const eng::Bounds box = eng::transform_bounds(c.bounds, model);
            if (eng::intersects(frustum, box)) seen.push_back({eng::distance(view.position, box.center), {c.first, c.count}});
        }
        std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [d, range] : seen) ground_ranges_.push_back(range);
        if (ground_ranges_.size() > first)
            grounds_.push_back({&terrain.mesh, model, &h->data().palette, static_cast<int>(first),
                                static_cast<int>(ground_ranges_.size() - first)});
    }
}

// Particles as camera-facing quads and lines as thin boxes along their segments, drawn flat (full ambient,
// no sun) and blended in the order they come. A particle system or a line is drawn by the cameras whose
// culling mask holds its layer, like a mesh, so an overlay camera does not draw it again.
void Renderer::gather_effects(eng::World& world, const View& view, const eng::Frustum& frustum) {
    blended_.clear();
    gather_shadows(world, view, frustum);
    std::vector<eng::ParticleSystem*> systems;
    world.find_objects_of_type<eng::ParticleSystem>(systems);
    const eng::Quat facing = glm::quat_cast(eng::Mat4(glm::mat3(glm::inverse(view.view))));
    const GpuMesh& quad = meshes_.get("quad");
    particles_.clear();
    for (eng::ParticleSystem* ps : systems) {
        if (!visible(*ps, view)) continue;
        for (const eng::Particle& p : ps->particles())
            if (eng::intersects_sphere(frustum, p.position, p.size))
                particles_.push_back({&quad, eng::trs(p.position, facing, eng::Vec3(p.size)), ps->color_at(p), 0.0f});
    }
    std::vector<eng::LineRenderer*> lines;
    world.find_objects_of_type<eng::LineRenderer>(lines);
    const GpuMesh& box = meshes_.get("box");
    for (eng::LineRenderer* l : lines) {
        if (!visible(*l, view)) continue;
        const eng::Transform& t = l->transform();
        for (std::size_t i = 0; i + 1 < l->positions.size(); ++i) {
            eng::Vec3 a = l->use_world_space ? l->positions[i] : t.transform_point(l->positions[i]);
            eng::Vec3 b = l->use_world_space ? l->positions[i + 1] : t.transform_point(l->positions[i + 1]);
            float len = eng::distance(a, b);
            if (len < 1e-4f) continue;
            add_if_seen(blended_, frustum, view.position, box,
                        eng::trs((a + b) * 0.5f, eng::look_rotation(b - a), {l->width, l->width, len}), l->color);
        }
    }
}

void Renderer::set_lighting(eng::World& world, const View& view) {
    const eng::RenderSettings& rs = world.render_settings();
    Lighting& l = lighting_;
    l.light_dir = eng::normalized(eng::Vec3(0.3f, -1.0f, 0.5f));
    l.light = {1, 1, 1, 1};
    if (auto* sun = world.find_object_of_type<eng::Light>(); sun && sun->enabled()) {
        l.light_dir = sun->transform().forward();
        l.light = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
    }
    l.view_projection = view.projection * view.view;
    l.ambient = rs.ambient;
    l.fog_color = rs.fog_color;
    l.fog_density = rs.fog ? rs.fog_density : 0.0f;
    l.camera = view.position;
    l.time = static_cast<float>(std::fmod(world.time().time, 3600.0));
    lit_.use();
    apply_lighting(lit_, l);
}

void Renderer::draw_grounds() {
    if (grounds_.empty()) return;
    ground_.begin(lighting_);
    for (const GroundDraw& g : grounds_)
        ground_.draw(*g.mesh, g.model, *g.palette,
                     std::span<const GroundRange>(ground_ranges_).subspan(static_cast<std::size_t>(g.first_range),
                                                                         static_cast<std::size_t>(g.range_count)));
    ground_.end();
}

// Water takes the sky's colour where it is seen at a slant: the sky material's horizon, else the fog's.
void Renderer::draw_water(eng::World& world) {
    if (water_batches_.empty()) return;
    const eng::RenderSettings& rs = world.render_settings();
    eng::Color sky = rs.fog ? rs.fog_color : rs.ambient;
    if (!rs.sky.empty()) {
        const Material& m = material(world, rs.sky);
        sky = m.has_horizon ? m.horizon : eng::lerp(m.color, eng::Color{1, 1, 1, 1}, 0.35f);
    }
    water_.use();
    apply_lighting(water_, lighting_);
    set_rgb(water_.location("u_sky"), sky);
    draw_batches(water_batches_);
}

void Renderer::gather_shadows(eng::World& world, const View& view, const eng::Frustum& frustum) {
    std::vector<eng::Figure*> figures;
    world.find_objects_of_type<eng::Figure>(figures);
    if (figures.empty()) return;
    const eng::Heightfield* ground = world.find_object_of_type<eng::Heightfield>();
    const GpuMesh& disc = meshes_.get("sphere");
    for (const eng::Figure* f : figures) {
        if (!visible(*f, view)) continue;
        const eng::Vec2 size = blob_shadow_size(*f);
        if (size.x <= 0.0f) continue;
        const eng::Transform& t = f->transform();
        eng::Vec3 at = t.position();
        eng::Vec3 up{0, 1, 0};
        // On the terrain (or over it, a helicopter) the disc lies on it, along its slope; elsewhere (a roof, a
        // deck) at the figure's feet.
        if (ground && ground->enabled()) {
            const float h = ground->height_at(at.x, at.z);
            if (f->kind == "helicopter" ? at.y > h - 0.5f : std::abs(at.y - h) < 0.6f) {
                at.y = h;
                up = ground->normal_at(at.x, at.z);
            }
        }
        const eng::Vec3 ahead = t.forward();
        const eng::Vec3 along = eng::normalized(ahead - up * eng::dot(ahead, up));
        const eng::Mat4 frame(eng::Vec4(eng::cross(up, along), 0), eng::Vec4(up, 0), eng::Vec4(along, 0),
                              eng::Vec4(at, 1));
        // A wide faint disc and a narrower one over it: darkest under the figure, soft towards the rim.
        for (const auto& [share, alpha] : {std::pair{1.0f, 0.22f}, std::pair{0.62f, 0.28f}}) {
            const eng::Mat4 model = frame * glm::scale(eng::Mat4(1.0f), eng::Vec3(size.x * share, 0.12f, size.y * share));
            add_if_seen(blended_, frustum, view.position, disc, model, {0.0f, 0.0f, 0.0f, alpha});
        }
    }
}

void Renderer::upload_instances() {
    gl::BindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(),
                   GL_STREAM_DRAW);
}

// Points the mesh's per-instance attributes (model matrix columns 3-6, colour 7) at its batch in the
// instance buffer. Closed meshes show their outside only: the world is left-handed, so an outside face
// winds clockwise on screen, anticlockwise when the model mirrors it.
void Renderer::draw_batches(const std::vector<Batch>& batches) {
    constexpr GLsizei stride = instance_floats * sizeof(float);
    gl::BindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    for (const Batch& b : batches) {
        gl::BindVertexArray(b.mesh->vao);
        const std::uintptr_t base = static_cast<std::uintptr_t>(b.first) * stride;
        for (GLuint column = 0; column < 5; ++column) {
            gl::EnableVertexAttribArray(3 + column);
            gl::VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
            gl::VertexAttribDivisor(3 + column, 1);
        }
        // Meshes without a colour attribute read this constant: white, so their instance colour alone shows.
        gl::VertexAttrib4f(2, 1, 1, 1, 1);
        if (b.mesh->two_sided) gl::Disable(GL_CULL_FACE);
        else gl::Enable(GL_CULL_FACE);
        gl::FrontFace(b.mirrored ? GL_CCW : GL_CW);
        gl::DrawElementsInstanced(GL_TRIANGLES, b.mesh->index_count, GL_UNSIGNED_INT, nullptr, b.count);
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_CULL_FACE);
    gl::FrontFace(GL_CCW);
}

// Opaque batches nearest first, then the terrains and the water (mostly behind what stands on them, so
// drawn after it, where the depth test saves their pixels), then the sky where nothing was drawn (it sits on the far plane), then the
// blended effects over both.
void Renderer::draw_view(eng::World& world, const View& view, bool sky) {
    const eng::Frustum frustum = eng::frustum_of(view.projection * view.view);
    gather_opaque(world, view, frustum);
    gather_effects(world, view, frustum);
    instances_.clear();
    opaque_batches_.clear();
    water_batches_.clear();
    blended_batches_.clear();
    build_batches(opaque_, true, instances_, opaque_batches_);
    build_batches(water_draws_, true, instances_, water_batches_);
    build_batches(blended_, false, instances_, blended_batches_);
    particle_batches_.clear();
    build_batches(particles_, false, instances_, particle_batches_);
    upload_instances();
    set_lighting(world, view);
    draw_batches(opaque_batches_);
    draw_grounds();
    draw_water(world);
    if (sky) draw_sky(world, view);
    if (blended_batches_.empty() && particle_batches_.empty()) return;
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    for (const auto& [shader, batches] : {std::pair{&lit_, &blended_batches_}, std::pair{&particle_, &particle_batches_}}) {
        if (batches->empty()) continue;
        shader->use();
        apply_lighting(*shader, lighting_);
        gl::Uniform3f(shader->location("u_ambient"), 1, 1, 1);
        gl::Uniform3f(shader->location("u_light_color"), 0, 0, 0);
        draw_batches(*batches);
    }
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

void Renderer::draw(eng::World& world, int width, int height, float render_scale) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, width, height);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    terrains_.sweep(world);
    ui_commands_.clear();
    if (ui_ok_) eng::collect_ui_draw_commands(world, ui_commands_);
    // An interface panel that covers the whole window hides the scene: no 3D pass, nothing under it drawn.
    const std::optional<std::size_t> cover = last_screen_cover(ui_commands_, width, height);
    if (!cover) {
        const float scale = target_.begin(width, height, eng::clamp_render_scale(render_scale));
        opaque_areas_.clear();
        if (ui_ok_) ui_.opaque_areas(ui_commands_, opaque_areas_);
        mask_.prepare(opaque_areas_, width, height, scale);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.6f;
        std::vector<View> views = collect_views(world, aspect);  // in depth order
        bool first = true;
        for (const View& v : views) {
            // Each later camera starts on a fresh depth buffer; one that clears to the sky then covers
            // everything drawn before it where it draws nothing itself.
            if (!first) gl::Clear(GL_DEPTH_BUFFER_BIT);
            mask_.draw();
            draw_view(world, v, v.clear_sky || first);
            first = false;
        }
        target_.end(width, height, quad_vao_);
    }
    if (ui_ok_) ui_.draw(ui_commands_, cover.value_or(0), width, height);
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
