/*
 * Keeps one table of 32 layer names for the whole program, starting with five built-in names that
 * a JSON file can replace or add to. Lookups by name, lookups by number and masks all read that
 * same table, so names should be loaded before anything resolves them.
 */
#include "engine/layers.h"

#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace eng {
namespace {
// Built on first use, so it is ready even when called during static initialisation.
std::array<std::string, layer_count>& names() {
    static std::array<std::string, layer_count> table = [] {
        std::array<std::string, layer_count> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}
}  // namespace

int layer_from_name(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would find layer 3.
    if (name.empty()) return -1;
    // The match is exact, case included, and the lowest layer wins when two share a name.
    for (int i = 0; i < layer_count; ++i)
        if (names()[i] == name) return i;
    return -1;
}

const std::string& layer_name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < layer_count ? names()[layer] : none;
}

unsigned layer_mask(std::initializer_list<std::string_view> list) {
    unsigned mask = 0;
    for (std::string_view n : list) {
        int l = layer_from_name(n);
        if (l < 0) log_warning("layer_mask: unknown layer " + std::string(n));
        else mask |= 1u << l;
    }
    return mask;
}

void set_layer_name(int layer, std::string_view name) {
    if (layer >= 0 && layer < layer_count) names()[layer] = name;
}

// A layer number written in plain decimal digits, 0..31; -1 for anything else ("5abc", "-1", " 5").
int layer_number(std::string_view key) {
    // Two characters are enough for 31 and keep the sum below from overflowing. "07" is taken as
    // 7, while "32" passes the digit test and fails the range test.
    if (key.empty() || key.size() > 2) return -1;
    int layer = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return -1;
        layer = layer * 10 + (c - '0');
    }
    return layer < layer_count ? layer : -1;
}

void load_layer_table(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    load_layer_text(text, file.string());
}

void load_layer_text(std::string_view text, std::string_view file) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        log_error(std::string(file) + ": expected an object of layer numbers to names");
        return;
    }
    // A bad entry does not stop the rest, and layers the file leaves out keep their names.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const int layer = layer_number(it.key());
        if (layer < 0 || !it.value().is_string()) {
            log_error(std::string(file) + ": /" + it.key() + ": expected a layer number 0..31 with a name");
            continue;
        }
        set_layer_name(layer, it.value().get<std::string>());
    }
}

}  // namespace eng
