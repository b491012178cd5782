// Scene and prefab files: JSON trees of objects with components and their
// fields, nested prefab instances with overrides, in-file object paths
// ("#/Player/Rifle") and asset ids ("prefab:weapons/bullet"). Files are
// validated as a whole before anything is built: a bad file is refused with
// lines naming the file, the JSON path and what was expected.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render_settings.h"

namespace eng {

class World;
class GameObject;

struct PrefabData {
    std::string id;    // "weapons/player_bullet"
    std::string file;  // for messages
    nlohmann::json root;
    // "pooled": true at the top of the file: destroyed copies are kept and instantiate
    // hands them out again, reset to this prefab's state (prefab_pool.h).
    bool pooled = false;
};

struct SceneData {
    std::string name;
    std::string file;
    nlohmann::json json;
    RenderSettings render;
};

// Parse and validate; null (with the errors logged) when refused.
std::shared_ptr<SceneData> parse_scene(World& w, std::string_view text, std::string_view file, std::string_view name);
std::shared_ptr<SceneData> read_scene_file(World& w, const std::filesystem::path& file, std::string_view name);
PrefabRef parse_prefab(World& w, std::string_view text, std::string_view file, std::string_view id);
PrefabRef read_prefab_file(World& w, const std::filesystem::path& file, std::string_view id);

// Build what a validated file describes. Objects wake up once the whole tree exists. The
// scene's roots come back as references: a root that its own awake destroyed reads as none.
std::vector<ObjectRef> build_scene(World& w, const SceneData& scene);
// `before_wake`, when given, sees the finished copy before anything of it wakes.
GameObject* build_prefab(World& w, const PrefabData& prefab, GameObject* parent, const Vec3* position,
                         const Quat* rotation, const std::function<void(GameObject&)>& before_wake = {});

}  // namespace eng
