// Where the game's assets are found: an explicit folder ($MARKSMAN_ASSETS), else beside the
// binary (assets/), else the installed share folder (../share/marksman/assets), else the
// source tree the binary was built from. A folder counts only if it holds config/game.json.
#pragma once
#include <filesystem>
#include <string>

namespace eng {

struct AssetSearch {
    std::string from_environment;       // $MARKSMAN_ASSETS, empty when unset
    std::filesystem::path binary_dir;   // the folder of the running binary, empty when unknown
    std::filesystem::path source_tree;  // the assets of the tree the binary was built from
};

bool holds_assets(const std::filesystem::path& dir);
std::filesystem::path locate_assets(const AssetSearch& search);
// The running binary's folder (Linux: /proc/self/exe), empty when it cannot be read.
std::filesystem::path running_binary_dir();

}  // namespace eng
