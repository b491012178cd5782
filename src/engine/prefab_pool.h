// Pools of prefab copies: a prefab marked "pooled" keeps its destroyed copies, and
// instantiate hands one out again instead of building a new one, reset to the
// prefab's state (every object's name, tag, layer, pose and activity as built, every
// component made over again and given the prefab's field values). A copy goes through
// the same lifecycle as a new one (awake, on_enable, start; on_disable, on_destroy),
// takes new ids (old references to it read as none) and takes its slots in the same
// order, so a game plays the same with or without the pool; only the heap is spared.
// A copy whose shape changed while it lived (components or children added or taken
// away) is freed instead; a prefab whose fields name its own objects is not pooled.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/math.h"
#include "engine/name.h"

namespace eng {

class Component;
class World;
class GameObject;
struct TypeInfo;

struct PrefabPool {
    // One object of the copy as the prefab builds it, in build order (the root first,
    // each object before its children).
    struct Object {
        std::string name;
        std::string prefab_id;
        Name tag;
        int layer = 0;
        bool is_static = false;
        bool active_self = true;
        Vec3 position{0.0f}, scale{1.0f};
        Quat rotation{1, 0, 0, 0};
        int parent = -1;  // index into objects; -1 for the root
        int child_count = 0;
        int first_component = 0, component_count = 0;
    };
    // One component with the field values the prefab gives it, kept in a copy of its own
    // that never joins a world.
    struct Part {
        const TypeInfo* type = nullptr;
        int object = 0;  // index into objects
        int index = 0;   // its place among that object's components
        bool enabled = true;
        std::unique_ptr<Component> values;
    };
    // The order the build took slots in: objects and components interleaved (a nested
    // prefab's root takes its own components' slots before the nesting node adds more).
    struct Step {
        bool object = true;
        int index = 0;  // into objects or parts
    };

    PrefabRef prefab;
    bool usable = false;  // false: copies are built and freed as usual
    std::vector<Object> objects;
    std::vector<Part> parts;
    std::vector<Step> steps;
    // Kept copies, each `objects.size()` entries in build order, one after the other.
    std::vector<std::unique_ptr<GameObject>> parked;

    int parked_copies() const { return objects.empty() ? 0 : static_cast<int>(parked.size() / objects.size()); }
};

// Whether copies of the prefab can be reset from its recorded state: no field of it or of
// the prefabs it nests names an object of the file ("#/...").
bool prefab_can_be_pooled(World& w, const PrefabRef& prefab);

}  // namespace eng
