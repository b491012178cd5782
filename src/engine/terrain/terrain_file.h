// Reading terrain files (assets/terrain/<name>.json):
//   {"size": [width_x, depth_z], "samples": [nx, nz], "heights": [nx*nz numbers, index iz*nx + ix],
//    "palette": {"low": [r,g,b], "high": [r,g,b], "slope": [r,g,b], "peak": [r,g,b],
//                "high_from": h, "peak_from": h, "slope_from": s}}
// Colours are 0..1. A file that cannot be used gives one log line and a flat terrain.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/terrain/terrain_data.h"

namespace eng {

// Parses a terrain file's text; `source` names it in the log line.
TerrainData parse_terrain(std::string_view text, const std::string& source);

// Reads and parses a file; a missing file is reported like bad data.
TerrainData read_terrain_file(const std::filesystem::path& file, const std::string& source);

}  // namespace eng
