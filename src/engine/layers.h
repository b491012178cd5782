// The named layer table (0..31). Names come from assets/config/layers.json;
// data files may give a layer by number or by name.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

constexpr int layer_count = 32;

// -1 when the name is unknown.
int layer_from_name(std::string_view name);
const std::string& layer_name(int layer);
// Bit mask of the named layers; unknown names are skipped with a warning.
unsigned layer_mask(std::initializer_list<std::string_view> names);
// Reads a table file: an object of layer numbers (plain decimal, 0..31) to names. A missing
// file changes nothing; a bad entry is skipped with an error line.
void load_layer_table(const std::filesystem::path& file);
void load_layer_text(std::string_view text, std::string_view file);
// The layer a table key names, -1 unless it is plain decimal 0..31.
int layer_number(std::string_view key);
void set_layer_name(int layer, std::string_view name);

}  // namespace eng
