// The kit's object pool as a scene-wide singleton: pooled objects wait
// deactivated under their group name and PopOrCreate reuses one before it
// spawns a fresh copy of the template.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/asset.h"
#include "engine/math.h"
#include "game/ai_kit/kit_singleton.h"
#include "game/ai_kit/pool_manager.h"
#include "game/ai_kit/upool_object.h"

namespace Korvane {

// Lends out pooled objects by group name or type and spawns a copy when none fits. PopOrCreate()
// turns the template into a group name and tries the pool, then falls back to CreateObject(),
// which gives the new copy that same name. UPoolObject::Push() later files the copy under its
// name, which is how the next PopOrCreate() finds it.
class UPoolManager : public Utility::Singleton<UPoolManager> {
public:
    static void describe(eng::Describe<UPoolManager>& d);
    void awake() override;

    void Push(const std::string& key, UPoolObject* object);
    template <class T>
    T* PopOrCreate(const eng::PrefabRef& prefab) {
        return PopOrCreate<T>(prefab, eng::Vec3(0.0f), eng::quat_identity);
    }
    template <class T>
    T* PopOrCreate(const eng::PrefabRef& prefab, eng::Vec3 position, eng::Quat rotation);
    UPoolObject* Pop(const std::string& key) { return pool().Pop<UPoolObject>(key); }
    template <class T>
    T* Pop() {
        return pool().Pop<T>();
    }
    // Looks only among objects whose concrete type is exactly T; one of a derived class is filed
    // under its own type and is not found here.
    template <class T>
    T* Pop(const std::function<bool(T&)>& comparer) {
        return pool().Pop<T>(comparer);
    }
    template <class T>
    T* Pop(const std::string& key) {
        return pool().Pop<T>(key);
    }
    bool Contains(const std::string& key) { return pool().Contains(key); }
    void Clear() { pool().Clear(); }
    template <class T>
    T* CreateObject(const eng::PrefabRef& prefab, eng::Vec3 position, eng::Quat rotation);

    bool CanPush() { return pool().CanPush(); }
    int MaxInstanceCount() { return pool().MaxInstances(); }
    PoolManager<std::string, UPoolObject>& pool();

    // The group name copies of a template are pooled under: the template root's name.
    static std::string group_of(const eng::PrefabRef& prefab);

    // Read once, when the pool is made. CanPush() needs the count plus one to stay below it, so
    // 128 lets at most 127 objects wait.
    int maxInstanceCount = 128;
    std::unique_ptr<PoolManager<std::string, UPoolObject>> poolManager;
};

template <class T>
T* UPoolManager::PopOrCreate(const eng::PrefabRef& prefab, eng::Vec3 position, eng::Quat rotation) {
    if (!prefab) {
        eng::log_warning("UPoolManager: PopOrCreate without a template; nothing made");
        return nullptr;
    }
    T* popped = pool().Pop<T>(group_of(prefab));
    if (!popped) return CreateObject<T>(prefab, position, rotation);
    // Pop() has already run Create(), so the object is active before it is moved here.
    popped->SetTransform(position, rotation);
    return popped;
}

template <class T>
T* UPoolManager::CreateObject(const eng::PrefabRef& prefab, eng::Vec3 position, eng::Quat rotation) {
    eng::GameObject* o = eng::world().instantiate(prefab, position, rotation);
    if (!o) return nullptr;
    // Must match the key PopOrCreate() looks up, or the copy would return to a group that is not
    // searched for this template.
    o->set_name(group_of(prefab));
    T* t = o->get_component<T>();
    if (!t) eng::log_warning("UPoolManager: template " + group_of(prefab) + " has no pooled component");
    return t;
}

}  // namespace Korvane
