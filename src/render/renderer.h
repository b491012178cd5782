// The scene renderer: sky (turned by the scene's sky rotation), lit primitive meshes with materials, terrains
// with their vertex colours, fog, cameras in depth order, then the interface on top. Reads the world; changes
// nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "render/meshes.h"
#include "render/shader.h"
#include "render/terrain_meshes.h"
#include "render/ui_renderer.h"

namespace eng {
class Component;
class World;
struct AssetId;
}

namespace render {

struct Material {
    eng::Color color{0.8f, 0.8f, 0.8f, 1.0f};
    eng::Color horizon{0.8f, 0.8f, 0.8f, 1.0f};  // skies: the colour at the horizon
    bool has_horizon = false;
};

struct View {
    eng::Mat4 view{1.0f};
    eng::Mat4 projection{1.0f};
    eng::Vec3 position{0.0f};
    bool clear_sky = true;   // false: clear depth only (a camera drawn over another)
    unsigned culling_mask = 0xffffffffu;
};

// From clip space to the direction a pixel looks in, in the frame of a sky turned
// right by `rotation_degrees` about the vertical axis (the camera's position ignored).
eng::Mat4 sky_clip_to_direction(const eng::Mat4& view, const eng::Mat4& projection, float rotation_degrees);

class Renderer {
public:
    bool init(const std::string& asset_dir, std::string& error);
    void release();
    // Draws one frame of the world into the current framebuffer of width x height pixels.
    void draw(eng::World& world, int width, int height);
    // The current framebuffer as RGBA, top row first.
    std::vector<std::uint8_t> read_pixels(int width, int height) const;

private:
    std::vector<View> collect_views(eng::World& world, float aspect) const;
    void draw_sky(eng::World& world, const View& view);
    // The view-projection and the lit shader's per-draw uniforms of one camera's pass.
    struct MeshPass {
        eng::Mat4 view_projection;
        int mvp, model, color;
    };
    static bool visible(const eng::Component& c, const View& view);
    void draw_mesh(const MeshPass& pass, const GpuMesh& mesh, const eng::Mat4& model, eng::Color color);
    void draw_meshes(eng::World& world, const View& view);
    void draw_effects(eng::World& world, const View& view, const MeshPass& pass);
    const Material& material(eng::World& world, const eng::AssetId& id);

    void draw_terrains(eng::World& world, const View& view, const MeshPass& pass);

    MeshLibrary meshes_;
    TerrainMeshes terrains_;
    UiRenderer ui_;
    std::vector<eng::DrawCommand> ui_commands_;
    bool ui_ok_ = false;
    Shader lit_, sky_;
    unsigned sky_vao_ = 0;
    std::unordered_map<std::string, Material> materials_;
};

}  // namespace render
