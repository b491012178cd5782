/*
 * Turns terrain JSON into a TerrainData, checking each part before it is used. Size, samples and
 * heights are read in that order, and each reader returns an empty string on success or a
 * description of the problem. The first problem stops the chain and yields flat ground. The
 * palette comes afterwards and its problems cost only a warning, so good heights survive bad
 * colours. Readers write their output in place, so the order matters: the height reader needs the
 * sample counts already checked.
 */
#include "engine/terrain/terrain_file.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/text_util.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Wider or higher than this is a broken file, not a place.
constexpr float max_extent = 100000.0f;

// The range is checked on the double before narrowing, so 1e300 is refused rather than converted
// to float. The limit holds for both signs, and out is left alone on failure.
bool read_number(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > max_extent) return false;
    out = static_cast<float>(v);
    return true;
}

// "" when the size is usable, else what is wrong with it.
std::string read_size(const Json& j, Vec2& out) {
    // The contains test must come first, because operator[] on a const json object is undefined
    // for a missing key.
    const Json* s = j.contains("size") ? &j["size"] : nullptr;
    float w = 0.0f, d = 0.0f;
    // The comparison with 0 is made after narrowing, so a tiny 1e-60, which becomes 0.0f, is
    // refused too.
    if (!s || !s->is_array() || s->size() != 2 || !read_number((*s)[0], w) || !read_number((*s)[1], d) ||
        !(w > 0.0f) || !(d > 0.0f))
        return "\"size\" must be [width, depth] in metres, both above 0";
    // Written only once both numbers pass, so a bad size leaves the default in place for the flat
    // ground made by parse_terrain.
    out = {w, d};
    return {};
}

std::string read_samples(const Json& j, int& nx, int& nz) {
    const Json* s = j.contains("samples") ? &j["samples"] : nullptr;
    auto count = [](const Json& v, int& n) {
        // Counts must be written as whole numbers: 65 passes, 65.0 does not. The value is compared
        // as long long, so a huge count is refused before it could wrap in the cast to int.
        if (!v.is_number_integer()) return false;
        const auto i = v.get<long long>();
        if (i < 2 || i > max_terrain_samples) return false;
        n = static_cast<int>(i);
        return true;
    };
    if (!s || !s->is_array() || s->size() != 2 || !count((*s)[0], nx) || !count((*s)[1], nz))
        return "\"samples\" must be [nx, nz], each from 2 to " + std::to_string(max_terrain_samples);
    return {};
}

std::string read_heights(const Json& j, int nx, int nz, std::vector<float>& out) {
    // Both counts are widened before multiplying, so the product is not computed in int. With nx 3
    // and nz 2 the list must hold exactly 6 numbers.
    const std::size_t expected = static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz);
    const Json* h = j.contains("heights") ? &j["heights"] : nullptr;
    if (!h || !h->is_array()) return "\"heights\" must be a list of numbers";
    if (h->size() != expected)
        return "\"heights\" holds " + std::to_string(h->size()) + " numbers, not nx*nz = " + std::to_string(expected);
    // Memory is taken only after the list length matches, so the counts alone cannot cause a large
    // allocation. A bad number part way leaves out partly filled, and parse_terrain then drops it.
    out.resize(expected);
    for (std::size_t i = 0; i < expected; ++i)
        if (!read_number((*h)[i], out[i])) return "height " + std::to_string(i) + " is not a finite number";
    return {};
}

bool read_color(const Json& j, Color& out) {
    if (!j.is_array() || j.size() != 3) return false;
    float c[3];
    // read_number runs first in the condition, so c[i] is compared only once it has been set.
    // Alpha is not read from the file; it is set to 1.
    for (int i = 0; i < 3; ++i)
        if (!read_number(j[static_cast<std::size_t>(i)], c[i]) || c[i] < 0.0f || c[i] > 1.0f) return false;
    out = {c[0], c[1], c[2], 1.0f};
    return true;
}

std::string read_palette(const Json& j, TerrainPalette& out) {
    if (!j.contains("palette")) return "it has no \"palette\"";
    const Json& p = j["palette"];
    if (!p.is_object()) return "\"palette\" must be an object";
    // Everything is read into a local copy and assigned at the end, so a fault in the last key
    // does not leave a mix of file and default colours. The assignment also resets the surfaces to
    // their defaults, so read_surfaces has to run after this.
    TerrainPalette read;
    const std::pair<const char*, Color*> colours[] = {
        {"low", &read.low}, {"high", &read.high}, {"slope", &read.slope}, {"peak", &read.peak}};
    for (const auto& [key, colour] : colours)
        if (!p.contains(key) || !read_color(p[key], *colour))
            return std::string("palette \"") + key + "\" must be [r, g, b], each from 0 to 1";
    const std::pair<const char*, float*> levels[] = {
        {"high_from", &read.high_from}, {"peak_from", &read.peak_from}, {"slope_from", &read.slope_from}};
    for (const auto& [key, level] : levels)
        if (!p.contains(key) || !read_number(p[key], *level))
            return std::string("palette \"") + key + "\" must be a number";
    out = read;
    return {};
}

bool read_surface(const Json& j, GroundSurface& out) {
    if (!j.is_string()) return false;
    const std::string name = j.get<std::string>();
    // The position in ground_surface_names becomes the enum value, so that table must keep the
    // order of GroundSurface. Names match exactly, including case.
    for (std::size_t i = 0; i < std::size(ground_surface_names); ++i)
        if (name == ground_surface_names[i]) {
            out = static_cast<GroundSurface>(i);
            return true;
        }
    return false;
}

// The palette's optional "surfaces": {"low": .., "high": .., "slope": .., "peak": ..}, each a surface name.
std::string read_surfaces(const Json& j, TerrainPalette& out) {
    if (!j.contains("palette") || !j["palette"].is_object() || !j["palette"].contains("surfaces")) return {};
    const Json& s = j["palette"]["surfaces"];
    if (!s.is_object()) return "palette \"surfaces\" must be an object";
    // Starts from the current surfaces, so a band the file leaves out keeps its own: {"peak":
    // "snow"} changes only read[3]. An unknown name returns before the copy back, leaving all four
    // as they were.
    GroundSurface read[4];
    std::copy(std::begin(out.surfaces), std::end(out.surfaces), read);
    // The order here gives the index into surfaces: low 0, high 1, slope 2, peak 3.
    const char* bands[] = {"low", "high", "slope", "peak"};
    for (int i = 0; i < 4; ++i)
        if (s.contains(bands[i]) && !read_surface(s[bands[i]], read[i]))
            return std::string("palette surface \"") + bands[i] +
                   "\" must be one of sand, grass, rock, snow, concrete, mud";
    std::copy(std::begin(read), std::end(read), out.surfaces);
    return {};
}

}  // namespace

TerrainData parse_terrain(std::string_view text, const std::string& source) {
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value and is
    // handled like the other problems.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    TerrainData t;
    std::string problem;
    if (j.is_discarded() || !j.is_object()) problem = "it is not a JSON object";
    if (problem.empty()) problem = read_size(j, t.size);
    if (problem.empty()) problem = read_samples(j, t.nx, t.nz);
    if (problem.empty()) problem = read_heights(j, t.nx, t.nz, t.heights);
    if (!problem.empty()) {
        log_error("terrain " + source + ": " + loggable(problem) + "; a flat ground is used");
        return flat_terrain(t.size);  // the file's size when that much was readable
    }
    // Surfaces are looked at only when the palette was accepted, so a bad colour also leaves the
    // default surfaces, with one warning in all.
    if (std::string bad = read_palette(j, t.palette); !bad.empty())
        log_warning("terrain " + source + ": " + loggable(bad) + "; the default colours are used");
    else if (std::string odd = read_surfaces(j, t.palette); !odd.empty())
        log_warning("terrain " + source + ": " + loggable(odd) + "; the default surfaces are used");
    return t;
}

TerrainData read_terrain_file(const std::filesystem::path& file, const std::string& source) {
    std::string text;
    if (!read_text_file(file, text)) {
        log_error("terrain " + source + ": cannot read " + file.string() + "; a flat ground is used");
        // No size is known when the file cannot be read, so the flat ground takes its default
        // size.
        return flat_terrain();
    }
    return parse_terrain(text, source);
}

}  // namespace eng
