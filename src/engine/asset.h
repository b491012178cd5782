// Asset references as they appear in data files: "kind:path", for example
// "prefab:weapons/player_bullet", "clip:voice/head_shot", "material:cover/wood".
// Prefabs are parsed once and shared; other kinds are resolved by their owners.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace eng {

struct AssetId {
    std::string kind;
    std::string path;

    bool empty() const { return path.empty(); }
    std::string str() const { return empty() ? std::string() : kind + ":" + path; }
    // Parses "kind:path"; false when the text has no kind or no path.
    static bool parse(std::string_view text, AssetId& out);
    friend bool operator==(const AssetId&, const AssetId&) = default;
};

struct PrefabData;
// A parsed, validated prefab template; empty when none.
using PrefabRef = std::shared_ptr<const PrefabData>;

}  // namespace eng
