// The scene renderer: lit primitive meshes with materials, terrains with their palette colours and ground
// texture, water, dark discs under the figures, fog, the sky
// (turned by the scene's sky rotation) where nothing else was drawn, cameras in depth order, then the
// interface on top at full size. Each camera draws only what its frustum holds, closed meshes from outside
// only, in instanced batches by mesh; the 3D pass may draw at a fraction of the window's resolution. Reads
// the world; changes nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/frustum.h"
#include "render/draw_batches.h"
#include "render/ground.h"
#include "render/lighting.h"
#include "render/meshes.h"
#include "render/scene_target.h"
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
    bool water = false;  // drawn as water: rippling, reflecting the sky
};
// A material file's text ({"color": [r, g, b(, a)], "horizon": [...]}); grey with a warning
// when it is not a JSON object.
Material read_material(std::string_view text, std::string_view name);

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
    // Draws one frame of the world into the default framebuffer of width x height pixels, the 3D pass at
    // render_scale (clamped to [eng::render_scale_floor, 1]) of that size.
    void draw(eng::World& world, int width, int height, float render_scale = 1.0f);
    // The current framebuffer as RGBA, top row first.
    std::vector<std::uint8_t> read_pixels(int width, int height) const;

private:
    std::vector<View> collect_views(eng::World& world, float aspect) const;
    void draw_sky(eng::World& world, const View& view);
    void upload_sky_grid();
    static bool visible(const eng::Component& c, const View& view);
    // The camera's opaque draws (meshes, figures' parts, terrains) inside its frustum, and its blended ones.
    void gather_opaque(eng::World& world, const View& view, const eng::Frustum& frustum);
    void gather_effects(eng::World& world, const View& view, const eng::Frustum& frustum);
    void draw_view(eng::World& world, const View& view, bool sky);
    void set_lighting(eng::World& world, const View& view);
    void draw_grounds();
    void draw_water(eng::World& world);
    // Dark discs on the ground under the figures, first of the blended draws.
    void gather_shadows(eng::World& world, const View& view, const eng::Frustum& frustum);
    void upload_instances();
    void draw_batches(const std::vector<Batch>& batches);
    const Material& material(eng::World& world, const eng::AssetId& id);


    MeshLibrary meshes_;
    TerrainMeshes terrains_;
    UiRenderer ui_;
    std::vector<eng::DrawCommand> ui_commands_;
    std::vector<eng::Rect> opaque_areas_;
    bool ui_ok_ = false;
    Shader lit_, sky_, water_, particle_;
    GroundPainter ground_;
    Lighting lighting_;
    struct GroundDraw {
        const GpuMesh* mesh;
        eng::Mat4 model;
        const eng::TerrainPalette* palette;
        int first_range = 0, range_count = 0;  // its chunks seen, in ground_ranges_
    };
    std::vector<GroundRange> ground_ranges_;
    std::vector<GroundDraw> grounds_;
    std::vector<MeshDraw> water_draws_, particles_;
    std::vector<Batch> water_batches_, particle_batches_;
    SceneTarget target_;
    PanelMask mask_;
    unsigned quad_vao_ = 0, quad_vbo_ = 0;  // a unit quad (the scaled pass stretched over the window)
    GpuMesh sky_grid_;
    unsigned instance_vbo_ = 0;
    std::vector<MeshDraw> opaque_, blended_;
    std::vector<Batch> opaque_batches_, blended_batches_;
    std::vector<float> instances_;
    std::unordered_map<std::string, Material> materials_;
};

}  // namespace render
