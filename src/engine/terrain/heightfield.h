// Heightfield: ground with relief, read from a terrain file ("terrain:<name>" ->
// assets/terrain/<name>.json). The object's position is the terrain's centre. It is
// solid static geometry on its object's layer, walkable input for the navmesh build,
// and the renderer draws it with its palette's vertex colours.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/asset.h"
#include "engine/physics/collider.h"
#include "engine/terrain/terrain_data.h"
#include "engine/world.h"

namespace eng {

using TerrainRef = std::shared_ptr<const TerrainData>;

class Heightfield : public Collider {
public:
    static void describe(Describe<Heightfield>& d);
    void awake() override;
    ShapeSpec shape_spec() const override;

    AssetId terrain;  // "terrain:<name>"

    // The grid in use: the file's, a flat one while none is given or the file is bad.
    const TerrainData& data() const;
    const TerrainRef& shared_data() const;
    // Uses a grid made in code instead of a file (tools and tests).
    void set_data(TerrainRef grid);

    // Ground height under world (x, z), bilinear in the cell; beyond the edges the edge's.
    float height_at(float x, float z) const;
    // Unit normal of the ground there, in world space.
    Vec3 normal_at(float x, float z) const;
    // Changes whenever the grid is replaced, so users can rebuild what they made of it.
    std::uint64_t version() const { return version_; }

private:
    void refresh() const;
    Vec3 to_local(float x, float z) const;

    mutable TerrainRef data_;
    mutable AssetId loaded_;  // the id data_ was read for
    mutable std::uint64_t version_ = 0;
    bool from_code_ = false;
};

// Parsed terrain files of one world, each read once.
class TerrainLibrary : public System {
public:
    explicit TerrainLibrary(World& w) : world_(w) {}
    // "terrain:<name>" -> its grid; a flat one (with one log line) when unusable.
    TerrainRef get(const AssetId& id);

private:
    World& world_;
    std::unordered_map<std::string, TerrainRef> cache_;
};

TerrainLibrary& terrains(World& w);

}  // namespace eng
