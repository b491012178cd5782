/*
 * Holds one pool for the scene and names the groups in it. The pool is made on first use, by
 * awake() or an earlier call, and takes its capacity from maxInstanceCount at that moment.
 */
#include "game/ai_kit/upool_manager.h"

#include "engine/scene_loader.h"

namespace Korvane {

void UPoolManager::describe(eng::Describe<UPoolManager>& d) {
    d.field("maxInstanceCount", &UPoolManager::maxInstanceCount);
}

void UPoolManager::awake() { pool(); }

PoolManager<std::string, UPoolObject>& UPoolManager::pool() {
    if (!poolManager) poolManager = std::make_unique<PoolManager<std::string, UPoolObject>>(maxInstanceCount);
    return *poolManager;
}

void UPoolManager::Push(const std::string& key, UPoolObject* object) { pool().Push(key, object); }

std::string UPoolManager::group_of(const eng::PrefabRef& prefab) {
    if (!prefab) return {};
    const auto& root = prefab->root;
    // Falls back to the asset id when the template root has no string name.
    if (root.is_object() && root.contains("name") && root["name"].is_string()) return root["name"].get<std::string>();
    return prefab->id;
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::UPoolManager, "UPoolManager")
