/*
 * Builds the primitive shapes in memory as triangles with a position and a normal at each vertex,
 * then copies them into GL buffers to be fetched by name. Round shapes come from a profile turned
 * about the Y axis, flat ones from lists of corners. MeshLibrary needs a current GL context for
 * init and release, and init must run before get returns anything drawable.
 */
#include "render/meshes.h"

#include <cmath>
#include <initializer_list>

#include "render/gl.h"

namespace render {
namespace {
constexpr float pi = 3.14159265358979f;

void vertex(MeshData& m, eng::Vec3 p, eng::Vec3 n) {
    m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// A lathe: rings of points around Y from a profile of (radius, y, normal radius, normal y).
MeshData lathe(const std::vector<eng::Vec4>& profile, int segments) {
    MeshData m;
    for (const eng::Vec4& p : profile)
        for (int s = 0; s <= segments; ++s) {
            // The last column lands on the first one again after a full turn, so a + 1 below never
            // has to wrap.
            float a = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), si = std::sin(a);
            eng::Vec3 n(p.z * c, p.w, p.z * si);
            // Profile normals may have any length, as the cone's (2, 0.5) does; a zero one falls
            // back to straight up or down.
            float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            vertex(m, {p.x * c, p.y, p.x * si}, len > 0 ? n / len : eng::Vec3(0, p.w > 0 ? 1 : -1, 0));
        }
    unsigned row = static_cast<unsigned>(segments + 1);
    for (unsigned r = 0; r + 1 < profile.size(); ++r)
        for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
            // With 6 segments a row holds 7 vertices, so r = 1, s = 2 gives a = 9 and b = 16. The
            // outside faces front only if the profile runs from the bottom up, as all the callers'
            // do.
            unsigned a = r * row + s, b = a + row;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

// A flat face: a fan over the points, wound so that it looks along the given normal.
void face(MeshData& m, std::initializer_list<eng::Vec3> points, eng::Vec3 normal) {
    const eng::Vec3* p = points.begin();
    // Callers may list the points in either turning direction, but the first three must not lie on
    // one line and the outline must be convex for the fan.
    const bool flip = eng::dot(eng::cross(p[1] - p[0], p[2] - p[0]), normal) < 0.0f;
    const unsigned base = static_cast<unsigned>(m.vertices.size() / 6);
    for (const eng::Vec3& q : points) vertex(m, q, normal);
    for (unsigned i = 1; i + 1 < points.size(); ++i) {
        if (flip) m.indices.insert(m.indices.end(), {base, base + i + 1, base + i});
        else m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
    }
}
}  // namespace

MeshData make_box() {
    MeshData m;
    const eng::Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const eng::Vec3& n : normals) {
        // u is an axis at right angles to n, and v = n x u makes u x v equal n, so one corner
        // order winds all six faces outwards. For n = +X the first corner is (0.5, -0.5, -0.5).
        eng::Vec3 u = std::abs(n.y) > 0.5f ? eng::Vec3(1, 0, 0) : eng::Vec3(0, 1, 0);
        eng::Vec3 v = eng::cross(n, u);
        unsigned base = static_cast<unsigned>(m.vertices.size() / 6);
        for (auto [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            vertex(m, 0.5f * (n + u * static_cast<float>(su) + v * static_cast<float>(sv)), n);
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

MeshData make_sphere(int rings, int segments) {
    std::vector<eng::Vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        // From -90 to +90 degrees, the bottom-up order lathe needs; with 12 rings, r = 6 is the
        // equator.
        float a = pi * static_cast<float>(r) / static_cast<float>(rings) - pi / 2;
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    return lathe(profile, segments);
}

MeshData make_capsule(int rings, int segments) {
    std::vector<eng::Vec4> profile;
    // This cap ends and the top one starts on a full-width ring, at y = -0.5 and 0.5. The band
    // lathe puts between those two rings is the straight side.
    for (int r = 0; r <= rings; ++r) {  // bottom cap
        float a = (pi / 2) * static_cast<float>(r) / static_cast<float>(rings) - pi / 2;
        profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    for (int r = 0; r <= rings; ++r) {  // top cap
        float a = (pi / 2) * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    return lathe(profile, segments);
}

MeshData make_cylinder(int segments) {
    // The rims appear twice, once with the cap's normal and once with the side's, which keeps the
    // edge hard; the bands between the twins have no area.
    MeshData m = lathe({{0, -1, 0, -1}, {0.5f, -1, 0, -1}, {0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}, {0.5f, 1, 0, 1}, {0, 1, 0, 1}},
                       segments);
    return m;
}

MeshData make_plane() {
    MeshData m;
    for (auto [x, z] : {std::pair{-5.f, -5.f}, {5.f, -5.f}, {5.f, 5.f}, {-5.f, 5.f}}) vertex(m, {x, 0, z}, {0, 1, 0});
    // The edges from point 0 to points 2 and 1 have the cross product (0, 100, 0), which is up; 0,
    // 1, 2 would face down.
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

MeshData make_quad() {
    MeshData m;
    for (auto [x, y] : {std::pair{-.5f, -.5f}, {.5f, -.5f}, {.5f, .5f}, {-.5f, .5f}}) vertex(m, {x, y, 0}, {0, 0, -1});
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

MeshData make_cone(int segments) {
    // The side's normal leans up by the slope: radius 0.5 over a height of 2.
    return lathe({{0, -1, 0, -1}, {0.5f, -1, 0, -1}, {0.5f, -1, 2, 0.5f}, {0, 1, 2, 0.5f}}, segments);
}

MeshData make_prism() {
    MeshData m;
    // Each slope falls 1 over 0.5: its normal leans out twice as far as it rises.
    const float rise = 1.0f / std::sqrt(5.0f), out = 2.0f / std::sqrt(5.0f);
    const eng::Vec3 ridge_w(-0.5f, 0.5f, 0), ridge_e(0.5f, 0.5f, 0);
    // Each pass makes one slope and one end wall. The same point order serves both sides because
    // face turns the winding to suit the normal.
    for (float side : {-1.0f, 1.0f}) {
        const eng::Vec3 eave_w(-0.5f, -0.5f, 0.5f * side), eave_e(0.5f, -0.5f, 0.5f * side);
        face(m, {eave_w, eave_e, ridge_e, ridge_w}, {0, rise, out * side});
        const float x = 0.5f * side;
        face(m, {{x, -0.5f, -0.5f}, {x, -0.5f, 0.5f}, {x, 0.5f, 0}}, {side, 0, 0});
    }
    face(m, {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}, {0, -1, 0});
    return m;
}

// 70 triangles against the default sphere's 432; the normals are still those of a round ball.
MeshData make_blob() { return make_sphere(5, 7); }

MeshData make_stem() { return make_cylinder(6); }

MeshData make_tuft() {
    MeshData m;
    const eng::Vec3 up(0, 1, 0);
    for (int card = 0; card < 3; ++card) {
        const float a = pi * static_cast<float>(card) / 3.0f;
        const eng::Vec3 along(std::cos(a), 0, std::sin(a)), across(-std::sin(a), 0, std::cos(a));
        for (int blade = 0; blade < 3; ++blade) {
            // The blades start at -1/2, -1/6 and 1/6 of the card. The outer two lean outwards by
            // 0.12, putting their tips at about -0.45 and 0.45, and the middle one stands 0.85
            // tall.
            const float u = -0.5f + static_cast<float>(blade) / 3.0f, lean = 0.12f * static_cast<float>(blade - 1);
            const eng::Vec3 left = along * u, right = along * (u + 1.0f / 3.0f);
            const eng::Vec3 tip = along * (u + 1.0f / 6.0f + lean) + up * (1.0f - 0.15f * static_cast<float>(blade % 2));
            // Lit mostly from above, as grass is; the slight lean keeps the side it shows.
            const eng::Vec3 n = glm::normalize(up + across * 0.4f);
            face(m, {left, right, tip}, n);
        }
    }
    return m;
}

eng::Bounds mesh_bounds(const std::vector<float>& vertices, int floats_per_vertex) {
    if (vertices.size() < 3) return {};
    eng::Vec3 lo(vertices[0], vertices[1], vertices[2]), hi = lo;
    // Stepping by whole vertices needs floats_per_vertex above zero; the i + 2 test keeps a
    // cut-off last vertex from being read past the end.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += static_cast<std::size_t>(floats_per_vertex)) {
        const eng::Vec3 p(vertices[i], vertices[i + 1], vertices[i + 2]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

GpuMesh MeshLibrary::upload(const MeshData& d) {
    GpuMesh g;
    g.bounds = mesh_bounds(d.vertices, 6);
    gl::GenVertexArrays(1, &g.vao);
    // The vertex array records the index buffer and the attribute layout set while it is bound, so
    // it is bound first and let go last.
    gl::BindVertexArray(g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(float)), d.vertices.data(),
                   GL_STATIC_DRAW);
    gl::GenBuffers(1, &g.ibo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(unsigned)),
                   d.indices.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    gl::BindVertexArray(0);
    g.index_count = static_cast<int>(d.indices.size());
    return g;
}

bool MeshLibrary::init() {
    box_ = upload(make_box());
    sphere_ = upload(make_sphere());
    capsule_ = upload(make_capsule());
    cylinder_ = upload(make_cylinder());
    plane_ = upload(make_plane());
    quad_ = upload(make_quad());
    cone_ = upload(make_cone());
    prism_ = upload(make_prism());
    blob_ = upload(make_blob());
    stem_ = upload(make_stem());
    tuft_ = upload(make_tuft());
    // Set after the uploads, since assigning an upload's result replaces the whole GpuMesh, flag
    // included.
    plane_.two_sided = quad_.two_sided = tuft_.two_sided = true;
    // GL holds an error until it is read, so this one check covers all the uploads, and also any
    // unread error from before them.
    return gl::GetError() == GL_NO_ERROR;
}

void MeshLibrary::release() {
    // A new shape must join this list as well as init and get. GL ignores the name 0, so releasing
    // again deletes nothing.
    for (GpuMesh* g : {&box_, &sphere_, &capsule_, &cylinder_, &plane_, &quad_, &cone_, &prism_, &blob_, &stem_, &tuft_}) {
        gl::DeleteBuffers(1, &g->vbo);
        gl::DeleteBuffers(1, &g->ibo);
        gl::DeleteVertexArrays(1, &g->vao);
        *g = {};
    }
}

const GpuMesh& MeshLibrary::get(std::string_view name) const {
    if (name == "sphere") return sphere_;
    if (name == "capsule") return capsule_;
    if (name == "cylinder") return cylinder_;
    if (name == "plane") return plane_;
    if (name == "quad") return quad_;
    if (name == "cone") return cone_;
    if (name == "prism") return prism_;
    if (name == "blob") return blob_;
    if (name == "stem") return stem_;
    if (name == "tuft") return tuft_;
    return box_;
}

}  // namespace render
