// Recast pipeline: triangles -> voxels -> regions -> polygons, one tile at a
// time (tiles build on worker threads), then the tiles join one Detour mesh.
#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/nav/nav_internal.h"

namespace eng {

namespace {

using nav_detail::ptr;

// Keeps the first error Recast reports; the caller logs it on the main thread.
class BuildContext : public rcContext {
public:
    // Logging must be on for Recast to reach doLog; the timers are not needed.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string error;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Later errors tend to follow from the first, so that one is kept. The length is passed
        // on, as the text is copied by count.
        if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<std::size_t>(len));
    }
};

// One deleter for all the Recast types: the overload for the pointer's type picks the matching
// free function.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
// Releases the intermediate results on each early return of the tile build.
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

// The build input in Recast's terms, with each triangle's footprint for tile culling.
struct Soup {
    // Three floats per vertex and three indices per triangle; areas, tri_min and tri_max hold one
    // entry per triangle, under the same number.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<Vec2> tri_min, tri_max;  // x, z
    Vec3 bmin{0.0f}, bmax{0.0f};
};

// Has three outcomes: an error text, data to add to the mesh, or neither, for a tile with nothing
// to walk on. The data is a raw Detour allocation that whoever holds the result must hand to the
// mesh or release with dtFree.
struct TileOutput {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
};

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Runs before anything reads the geometry. make_soup relies on it: it takes the first index
// without a check, reads the indices in threes and uses them directly as positions in the vertex
// list.
bool check_geometry(const NavGeometry& g) {
    if (g.indices.empty()) {
        log_warning("navmesh: no triangles to build from");
        return false;
    }
    if (g.indices.size() % 3 != 0) {
        log_error("navmesh: the index count is not a multiple of three");
        return false;
    }
    const int n = static_cast<int>(g.vertices.size());
    for (int i : g.indices)
        if (i < 0 || i >= n) {
            log_error("navmesh: a triangle index is outside the vertex list");
            return false;
        }
    // One infinite or NaN coordinate would spoil the bounds, and with them the grid size and every
    // tile's position.
    for (const Vec3& v : g.vertices)
        if (!finite(v)) {
            log_error("navmesh: a vertex is not a finite number");
            return false;
        }
    return true;
}

// Out-of-range settings fall back to the defaults, each with one line.
NavSettings sanitize(NavSettings s) {
    const NavSettings d;
    auto fix = [](auto& value, auto fallback, bool bad, const char* name) {
        if (!bad) return;
        log_warning(std::string("navmesh: setting ") + name + " is out of range; using the default");
        value = fallback;
    };
    // The float tests are written as "not in range" so that NaN is caught as well: NaN >= 0.01 is
    // false, which makes the setting bad.
    fix(s.cell_size, d.cell_size, !(s.cell_size >= 0.01f), "cell_size");
    fix(s.cell_height, d.cell_height, !(s.cell_height >= 0.01f), "cell_height");
    fix(s.agent_height, d.agent_height, !(s.agent_height > 0.0f), "agent_height");
    fix(s.agent_radius, d.agent_radius, !(s.agent_radius >= 0.0f), "agent_radius");
    fix(s.agent_max_climb, d.agent_max_climb, !(s.agent_max_climb >= 0.0f), "agent_max_climb");
    fix(s.agent_max_slope, d.agent_max_slope, !(s.agent_max_slope >= 0.0f && s.agent_max_slope < 90.0f),
        "agent_max_slope");
    fix(s.tile_size, d.tile_size, s.tile_size < 16 || s.tile_size > 4096, "tile_size");
    // Detour polygons have a fixed number of vertex slots, which sets the upper limit; fewer than
    // 3 is no polygon.
    fix(s.verts_per_poly, d.verts_per_poly, s.verts_per_poly < 3 || s.verts_per_poly > DT_VERTS_PER_POLYGON,
        "verts_per_poly");
    return s;
}

Soup make_soup(const NavGeometry& g, const NavSettings& s) {
    Soup soup;
    soup.verts.reserve(g.vertices.size() * 3);
    for (const Vec3& v : g.vertices) soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
    soup.tris = g.indices;
    // The least upward share of a unit normal that still counts as walkable: a slope limit of 45
    // degrees gives about 0.707.
    const float min_up = std::cos(glm::radians(s.agent_max_slope));
    const int nt = g.triangle_count();
    soup.areas.resize(static_cast<std::size_t>(nt));
    soup.tri_min.resize(static_cast<std::size_t>(nt));
    soup.tri_max.resize(static_cast<std::size_t>(nt));
    // Starts from a vertex that a triangle uses. Starting from zero would stretch the bounds to
    // the origin, and vertices without a triangle do not count.
    soup.bmin = soup.bmax = g.vertices[static_cast<std::size_t>(g.indices[0])];
    for (int t = 0; t < nt; ++t) {
        const Vec3 a = g.vertices[static_cast<std::size_t>(g.indices[t * 3])];
        const Vec3 b = g.vertices[static_cast<std::size_t>(g.indices[t * 3 + 1])];
        const Vec3 c = g.vertices[static_cast<std::size_t>(g.indices[t * 3 + 2])];
        // Either winding counts: meshes from data files do not agree on one.
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // Comparing with min_up * len saves normalising. A normal of (0, 3, 4) has length 5 and
        // needs 3.54 at 45 degrees, so its 3 is too steep. A triangle without area has length 0
        // and is not walkable.
        const bool flat_enough = len > 0.0f && std::abs(n.y) >= min_up * len;
        // Triangles that are not walkable stay in the soup: they are voxelised too, and so block
        // the space they fill.
        soup.areas[static_cast<std::size_t>(t)] =
            (!g.triangle_blocks(t) && flat_enough) ? RC_WALKABLE_AREA : RC_NULL_AREA;
        const Vec3 lo = glm::min(a, glm::min(b, c));
        const Vec3 hi = glm::max(a, glm::max(b, c));
        soup.tri_min[static_cast<std::size_t>(t)] = Vec2(lo.x, lo.z);
        soup.tri_max[static_cast<std::size_t>(t)] = Vec2(hi.x, hi.z);
        soup.bmin = glm::min(soup.bmin, lo);
        soup.bmax = glm::max(soup.bmax, hi);
    }
    return soup;
}

// Turns world units into whole cells, rounding against the agent. With cells of 0.25, a height of
// 1.9 becomes 8 cells, a climb of 0.4 becomes 1 and a radius of 0.4 becomes 2. The bounds are left
// for build_tile to fill in.
rcConfig make_config(const NavSettings& s, int tile_cells) {
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.agent_max_slope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edge_max_length / cfg.cs);
    cfg.maxSimplificationError = s.edge_max_error;
    // The setting is the side of a square in cells, while Recast wants an area: 8 becomes 64.
    cfg.minRegionArea = static_cast<int>(s.region_min_size * s.region_min_size);
    cfg.mergeRegionArea = static_cast<int>(s.region_merge_size * s.region_merge_size);
    cfg.maxVertsPerPoly = s.verts_per_poly;
    cfg.tileSize = tile_cells;
    // Each tile is voxelised with a margin of its neighbours' ground, so that erosion and regions
    // come out right at its edges. A radius of 2 cells gives a border of 5, and a tile of 64 cells
    // a grid of 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // A distance of 0 turns the extra height samples off.
    cfg.detailSampleDist = s.detail_sample_distance < 0.9f ? 0.0f : cfg.cs * s.detail_sample_distance;
    cfg.detailSampleMaxError = cfg.ch * s.detail_sample_max_error;
    return cfg;
}

// The watershed method needs the distance field before its regions, the other two do not. Layers
// take no merge area.
bool build_regions(BuildContext& ctx, const NavSettings& s, const rcConfig& cfg, rcCompactHeightfield& chf) {
    switch (s.partition) {
    case NavSettings::Partition::monotone:
        return rcBuildRegionsMonotone(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
    case NavSettings::Partition::layers:
        return rcBuildLayerRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea);
    case NavSettings::Partition::watershed:
        break;
    }
    return rcBuildDistanceField(&ctx, chf) &&
           rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
}

// Voxelises the triangles touching the tile (plus its border) and filters what agents cannot stand on.
RcPtr<rcCompactHeightfield> build_compact(BuildContext& ctx, const Soup& soup, const rcConfig& cfg) {
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // The y of these vectors holds the world's z, as in tri_min and tri_max.
    const Vec2 lo(cfg.bmin[0], cfg.bmin[2]), hi(cfg.bmax[0], cfg.bmax[2]);
    const std::size_t nt = soup.areas.size();
    for (std::size_t t = 0; t < nt; ++t) {
        // Culls by footprint only, because a tile spans the full height of the level. Triangles
        // that just touch the edge are kept.
        if (soup.tri_max[t].x < lo.x || soup.tri_min[t].x > hi.x || soup.tri_max[t].y < lo.y ||
            soup.tri_min[t].y > hi.y)
            continue;
        const float* v = soup.verts.data();
        if (!rcRasterizeTriangle(&ctx, v + soup.tris[t * 3] * 3, v + soup.tris[t * 3 + 1] * 3,
                                 v + soup.tris[t * 3 + 2] * 3, soup.areas[t], *solid, cfg.walkableClimb))
            return nullptr;
    }
    // The order matters: the first filter makes low steps walkable again, and run after the ledge
    // filter it would undo that one's work. All three must precede the compact field, which is
    // built from their result.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return nullptr;
    // Takes the agent's radius off the edges of the walkable ground, so that paths can treat the
    // agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    return chf;
}

// Gives "stage: first Recast error", or the stage alone if Recast reported none. The data stays
// null.
TileOutput fail(BuildContext& ctx, const char* stage) {
    TileOutput out;
    out.error = std::string(stage) + (ctx.error.empty() ? "" : ": " + ctx.error);
    return out;
}

// Takes the config by value, since each tile writes its own bounds into it while others may be
// building. The soup and settings are shared between threads and only read.
TileOutput build_tile(const Soup& soup, const NavSettings& s, rcConfig cfg, int tx, int ty) {
    BuildContext ctx;
    const float tile_world = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The border is added on both sides. With 64 cells of 0.25, a border of 5 cells and a level
    // starting at 0, tile 1 covers 16 to 32 and is voxelised from 14.75 to 33.25.
    cfg.bmin[0] = soup.bmin.x + static_cast<float>(tx) * tile_world - pad;
    cfg.bmin[1] = soup.bmin.y;
    cfg.bmin[2] = soup.bmin.z + static_cast<float>(ty) * tile_world - pad;
    cfg.bmax[0] = soup.bmin.x + static_cast<float>(tx + 1) * tile_world + pad;
    cfg.bmax[1] = soup.bmax.y;
    cfg.bmax[2] = soup.bmin.z + static_cast<float>(ty + 1) * tile_world + pad;

    RcPtr<rcCompactHeightfield> chf = build_compact(ctx, soup, cfg);
    if (!chf) return fail(ctx, "voxelising");
    if (!build_regions(ctx, s, cfg, *chf)) return fail(ctx, "building regions");
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail(ctx, "tracing contours");
    // An empty result without an error: a tile over a gap or over blocked ground is normal and
    // must not fail the build.
    if (cset->nconts == 0) return {};
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail(ctx, "building polygons");
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail(ctx, "building surface detail");
    if (pmesh->npolys == 0) return {};
    // Vertex indices are 16 bits wide and 0xffff marks an unused slot. Testing here gives a
    // message that tells the user what to change.
    if (pmesh->nverts >= 0xffff) return fail(ctx, "too many vertices in one tile (use a smaller tile_size)");

    for (int i = 0; i < pmesh->npolys; ++i) {
        // Read before the next line overwrites the area. From here on the flag, not the area, says
        // whether a polygon can be walked.
        const bool walk = pmesh->areas[i] == RC_WALKABLE_AREA;
        pmesh->areas[i] = nav_detail::poly_area_ground;
        pmesh->flags[i] = walk ? nav_detail::poly_flag_walk : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same meaning in cfg.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.agent_max_climb;
    params.tileX = tx;
    params.tileY = ty;
    // Taken from the polygon mesh, whose bounds no longer include the border, and not from cfg,
    // whose bounds do.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    TileOutput out;
    // On success the block belongs to the returned TileOutput, and nothing here frees it.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail(ctx, "packing the tile");
    out.polygons = pmesh->npolys;
    return out;
}

// Builds every tile, spreading them over worker threads; results stay in tile order.
std::vector<TileOutput> build_tiles(const Soup& soup, const NavSettings& s, const rcConfig& cfg, int tw, int th) {
    const int count = tw * th;
    std::vector<TileOutput> out(static_cast<std::size_t>(count));
    // Tiles are numbered row by row: with 3 per row, tile 7 is column 1 of row 2. Each call writes
    // its own slot of a vector that is already full size, so the workers need no lock.
    auto work = [&](int i) { out[static_cast<std::size_t>(i)] = build_tile(soup, s, cfg, i % tw, i / tw); };
    int threads = s.build_threads > 0 ? s.build_threads : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0, which becomes 1 here; more threads than tiles would have
    // nothing to do.
    threads = std::clamp(threads, 1, count);
    if (threads == 1) {
        for (int i = 0; i < count; ++i) work(i);
        return out;
    }
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // Each worker takes the next free number when it is done with one, so a few slow tiles
            // do not hold up a fixed share of the others.
            for (int i = next++; i < count; i = next++) work(i);
        });
    // The workers hold references to locals of this function, so all of them must end before it
    // returns.
    for (auto& worker : pool) worker.join();
    return out;
}

// The smallest number of bits that can count n things: 1 gives 0, 5 gives 3 and 8 gives 3.
int bits_for(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

}  // namespace

// Runs check, clean-up of the settings, tile build and assembly in that order; null means failure
// or nothing walkable, with the reason logged.
std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavSettings& requested) {
    if (!check_geometry(geometry)) return nullptr;
    const NavSettings s = sanitize(requested);
    const Soup soup = make_soup(geometry, s);

    int gw = 0, gh = 0;
    const Vec3 bmin = soup.bmin, bmax = soup.bmax;
    rcCalcGridSize(ptr(bmin), ptr(bmax), s.cell_size, &gw, &gh);
    // A tile is never larger than the level: 100 by 40 cells with a tile_size of 256 gives one
    // tile of 100. With 64, rounding up gives 2 by 1.
    const int tile_cells = std::max(1, std::min(s.tile_size, std::max(gw, gh)));
    const int tw = (gw + tile_cells - 1) / tile_cells;
    const int th = (gh + tile_cells - 1) / tile_cells;
    const int tile_bits = bits_for(std::max(1, tw * th));
    // Tile and polygon numbers share 22 bits, so more tiles leave fewer polygons for each: at 14
    // bits that is 16384 tiles of up to 256 polygons.
    if (tile_bits > 14) {
        log_error("navmesh: the level needs too many tiles; raise tile_size or cell_size");
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->settings = s;
    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    dtNavMeshParams params{};
    // Must be the same corner and tile width that build_tile uses, or the tiles would not line up
    // with Detour's grid.
    rcVcopy(params.orig, ptr(bmin));
    params.tileWidth = params.tileHeight = static_cast<float>(tile_cells) * s.cell_size;
    params.maxTiles = 1 << tile_bits;
    params.maxPolys = 1 << (22 - tile_bits);
    if (!impl->mesh || !impl->query || dtStatusFailed(impl->mesh->init(&params))) {
        log_error("navmesh: could not set up the Detour mesh");
        return nullptr;
    }

    const rcConfig cfg = make_config(s, tile_cells);
    std::vector<TileOutput> tiles = build_tiles(soup, s, cfg, tw, th);
    bool failed = false;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        TileOutput& t = tiles[i];
        // One message is enough, but the loop goes on after a failure so that the data of the
        // remaining tiles gets released.
        if (!t.error.empty() && !failed) {
            log_error("navmesh: tile " + std::to_string(i) + " failed while " + t.error);
            failed = true;
        }
        if (!t.data) continue;
        // DT_TILE_FREE_DATA makes the mesh the owner, but only if addTile succeeds; in the other
        // cases the block is still ours to free.
        if (failed || dtStatusFailed(impl->mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(t.data);
            continue;
        }
        ++impl->tiles;
        impl->polygons += t.polygons;
    }
    if (failed) return nullptr;
    if (impl->polygons == 0) {
        log_warning("navmesh: nothing in the geometry is walkable");
        return nullptr;
    }
    // The query keeps a plain pointer to the mesh, so the two live together in the same Impl.
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), nav_detail::query_max_nodes))) {
        log_error("navmesh: could not set up the path query");
        return nullptr;
    }
    // Polygons whose flags are 0 match no include flag, so searches with this filter pass them by.
    impl->filter.setIncludeFlags(nav_detail::poly_flag_walk);
    impl->filter.setExcludeFlags(0);
    impl->bmin = bmin;
    impl->bmax = bmax;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

}  // namespace eng
