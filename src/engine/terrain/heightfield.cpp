/*
 * Gives an object ground with relief, from a grid named by asset id or handed over in code.
 * Height, normal and shape queries all go through shared_data(), whose refresh() picks up a
 * changed id at the next query. Points are moved into the object's frame, answered by the grid
 * there and turned back into world space.
 */
#include "engine/terrain/heightfield.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/terrain/terrain_file.h"

namespace eng {

namespace {

const TerrainRef& flat_grid() {
    static const TerrainRef flat = std::make_shared<const TerrainData>(flat_terrain());
    return flat;
}

}  // namespace

void Heightfield::describe(Describe<Heightfield>& d) { d.field("terrain", &Heightfield::terrain); }

void Heightfield::awake() { refresh(); }

void Heightfield::refresh() const {
    // A grid set from code wins over the id from then on.
    if (from_code_ || (data_ && loaded_ == terrain)) return;
    loaded_ = terrain;
    ++version_;
    if (terrain.empty()) {
        data_ = flat_grid();
    } else if (terrain.kind != "terrain") {
        log_error("Heightfield on " + game_object().name() + ": \"" + terrain.str() +
                  "\" is not a terrain id (\"terrain:name\"); a flat ground is used");
        data_ = flat_grid();
    } else {
        data_ = terrains(game_object().world()).get(terrain);
    }
}

const TerrainData& Heightfield::data() const { return *shared_data(); }

const TerrainRef& Heightfield::shared_data() const {
    refresh();
    return data_;
}

void Heightfield::set_data(TerrainRef grid) {
    from_code_ = true;
    data_ = grid ? std::move(grid) : flat_grid();
    ++version_;
}

ShapeSpec Heightfield::shape_spec() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::heightfield;
    s.center = center;
    // This must come before version_ is read below, because its refresh may raise the version.
    s.terrain = shared_data().get();
    s.mesh_version = version_;
    return s;
}

Vec3 Heightfield::to_local(float x, float z) const {
    const Transform& t = transform();
    // The object's own height stands in for the ground height, which is not known yet.
    return t.inverse_transform_point(Vec3(x, t.position().y, z));
}

float Heightfield::height_at(float x, float z) const {
    const Vec3 local = to_local(x, z) - center;
    const float h = data().height_at(local.x, local.z);
    return transform().transform_point(Vec3(local.x, h, local.z) + center).y;
}

Vec3 Heightfield::normal_at(float x, float z) const {
    const Vec3 local = to_local(x, z) - center;
    const Vec3 n = data().normal_at(local.x, local.z);
    // Normals take the inverse of the scale: stretched twofold in y, a direction (-1, 1, 0)
    // becomes (-1, 0.5, 0). The lower bound prevents division by zero.
    const Vec3 scale = glm::max(glm::abs(transform().lossy_scale()), Vec3(1e-6f));
    return glm::normalize(transform().rotation() * (n / scale));
}

TerrainRef TerrainLibrary::get(const AssetId& id) {
    auto it = cache_.find(id.path);
    if (it != cache_.end()) return it->second;
    const auto file = world_.asset_dir() / "terrain" / (id.path + ".json");
    auto grid = std::make_shared<const TerrainData>(read_terrain_file(file, id.str()));
    // The result is kept whatever the file held, so a bad one is not read again.
    cache_.emplace(id.path, grid);
    return grid;
}

TerrainLibrary& terrains(World& w) { return *w.system<TerrainLibrary>(); }

}  // namespace eng

MM_COMPONENT_NAMED(eng::Heightfield, "Heightfield")
