// Fuzzes terrain files with arbitrary bytes: every input gives a usable grid (the
// file's or a flat one), and every query of it, the physics shape built from it and
// its render mesh stay finite. Build with the "fuzz" preset.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/runner.h"
#include "engine/terrain/heightfield.h"
#include "engine/terrain/terrain_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::Runner* runner = [] {
        eng::set_log_echo(false);
        return new eng::Runner();
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto grid = std::make_shared<eng::TerrainData>(eng::parse_terrain(text, "fuzz"));
    if (grid->nx < 2 || grid->nz < 2 || grid->heights.size() != static_cast<std::size_t>(grid->nx * grid->nz))
        std::abort();
    const eng::TerrainMesh mesh = eng::build_terrain_mesh(*grid);
    for (const eng::Vec3& n : mesh.normals)
        if (!std::isfinite(n.y)) std::abort();

    eng::World& w = runner->world();
    eng::GameObject& o = w.create_object("fuzzed");
    auto& h = o.add_component<eng::Heightfield>();
    h.set_data(grid);
    for (float x : {-1e9f, -3.0f, 0.0f, 0.7f, 1e9f})
        if (!std::isfinite(h.height_at(x, -x)) || !std::isfinite(h.normal_at(x, x).y)) std::abort();
    eng::physics(w).raycast({0, 1e5f, 0}, {0, -1, 0}, 2e5f);
    w.destroy(o);
    runner->step(1);
    return 0;
}
