// A pool of deactivated objects kept by group key and by concrete type, for
// reuse instead of spawning anew. Entries are weak references: an object that
// died while pooled is dropped when met and never handed out.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace Korvane {

template <class T>
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual T Group() const = 0;
    virtual void Create() = 0;      // leaving the pool
    virtual void OnPush() = 0;      // entering the pool
    virtual void FailedPush() = 0;  // the pool is full
};

// V is a component type implementing IPoolObject<K>.
template <class K, class V>
class PoolManager {
public:
    explicit PoolManager(int max_instances) : maxInstances(max_instances) {}
    virtual ~PoolManager() = default;

    virtual bool Push(const K& key, V* value) {
        if (!value) return false;
        if (!CanPush()) {
            value->FailedPush();
            return false;
        }
        value->OnPush();
        objects[key].push_back(eng::Ref<V>(value));
        cache[std::type_index(typeid(*value))].push_back(eng::Ref<V>(value));
        return true;
    }

    template <class T>
    T* Pop(const K& key) {
        auto it = objects.find(key);
        if (it == objects.end()) return nullptr;
        auto& list = it->second;
        for (std::size_t i = 0; i < list.size();) {
            V* v = list[i].get();
            if (!v) {  // died while pooled
                list.erase(list.begin() + static_cast<long>(i));
                continue;
            }
            if (T* t = eng::component_cast<T>(v)) {
                list.erase(list.begin() + static_cast<long>(i));
                return take(t);
            }
            ++i;
        }
        return nullptr;
    }

    template <class T>
    T* Pop() {
        return Pop<T>([](T&) { return true; });
    }

    template <class T>
    T* Pop(const std::function<bool(T&)>& comparer) {
        auto c = cache.find(std::type_index(typeid(T)));
        if (c == cache.end()) return nullptr;
        for (const eng::Ref<V>& ref : std::vector<eng::Ref<V>>(c->second)) {
            T* t = eng::component_cast<T>(ref.get());
            if (!t || !comparer(*t)) continue;
            auto it = objects.find(t->Group());
            if (it == objects.end()) continue;
            auto& list = it->second;
            auto at = std::find(list.begin(), list.end(), ref);
            if (at == list.end()) continue;
            list.erase(at);
            return take(t);
        }
        prune_type(c);
        return nullptr;
    }

    bool Contains(const K& key) const {
        auto it = objects.find(key);
        return it != objects.end() && !it->second.empty();
    }
    void Clear() { objects.clear(); }
    bool ValidateForPop(std::type_index type) const {
        auto c = cache.find(type);
        return c != cache.end() && !c->second.empty();
    }
    void RemoveObject(const K& key, int index) {
        auto it = objects.find(key);
        if (it == objects.end() || index < 0 || index >= static_cast<int>(it->second.size())) return;
        it->second.erase(it->second.begin() + index);
    }
    void RemoveFromCache(V* value, std::type_index type) {
        auto c = cache.find(type);
        if (c == cache.end()) return;
        auto& list = c->second;
        list.erase(std::remove(list.begin(), list.end(), eng::Ref<V>(value)), list.end());
    }

    int MaxInstances() const { return maxInstances; }
    void SetMaxInstances(int n) { maxInstances = n; }
    // Group keys and types that hold pooled objects (emptied lists stay, so a pool that fills and
    // empties every frame allocates nothing, but are not counted).
    int InctanceCount() const { return count_filled(objects); }
    int CacheCount() const { return count_filled(cache); }
    // Pooled objects over all groups (entries that died while pooled included until met).
    int ObjectCount() const {
        int n = 0;
        for (const auto& [key, list] : objects) n += static_cast<int>(list.size());
        return n;
    }
    // Room for one more group key, and the whole pool stays below its capacity.
    bool CanPush() const { return InctanceCount() + 1 < maxInstances && ObjectCount() + 1 < maxInstances; }

    int maxInstances;
    std::map<K, std::vector<eng::Ref<V>>> objects;
    std::map<std::type_index, std::vector<eng::Ref<V>>> cache;

private:
    template <class M>
    static int count_filled(const M& lists) {
        int n = 0;
        for (const auto& [key, list] : lists) n += list.empty() ? 0 : 1;
        return n;
    }
    template <class T>
    T* take(T* t) {
        RemoveFromCache(t, std::type_index(typeid(*t)));
        t->Create();
        return t;
    }
    void prune_type(typename std::map<std::type_index, std::vector<eng::Ref<V>>>::iterator c) {
        auto& list = c->second;
        list.erase(std::remove_if(list.begin(), list.end(), [](const eng::Ref<V>& r) { return !r.alive(); }),
                   list.end());
    }
};

}  // namespace Korvane
