/*
 * Builds the first copy of a pooled prefab as usual, records its state before it wakes, and later
 * resets parked copies to that record. instantiate_at chooses between building and reusing;
 * pool_for decides once per prefab whether pooling is possible, and record_copy can still withdraw
 * that. Objects are matched by their index in a depth-first walk, so the record, can_park and
 * take_parked must all keep the same order. Parked copies lie end to end in one list and are taken
 * from its back.
 */
#include "engine/prefab_pool.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

namespace eng {
namespace {

// Whether a JSON tree names an object of its file ("#/..."), also through the prefabs it nests.
bool names_own_objects(World& w, const Json& j, int depth) {
    // Only nested prefabs add to the depth, not arrays or objects. Past 16 the answer is "yes",
    // which refuses pooling and also ends the walk of a prefab that nests itself.
    if (depth > 16) return true;
    if (j.is_string()) return j.get_ref<const std::string&>().starts_with("#/");
    if (j.is_array()) return std::any_of(j.begin(), j.end(), [&](const Json& e) { return names_own_objects(w, e, depth); });
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "prefab" && it.value().is_string()) {
            AssetId a;
            if (!AssetId::parse(it.value().get_ref<const std::string&>(), a)) continue;
            const PrefabRef nested = w.load_prefab(a.path);
            if (nested && names_own_objects(w, nested->root, depth + 1)) return true;
            // The value of a "prefab" key has been followed into its file, so it is not tested as
            // a string too. A nested prefab that did not load counts as naming nothing.
            continue;
        }
        if (names_own_objects(w, it.value(), depth)) return true;
    }
    return false;
}

// Resetting needs both halves: remake for the component itself and a copy function for each field.
// One field without a copy function rules the type out.
bool can_be_made_again(const TypeInfo& type) {
    if (!type.remake) return false;
    return std::all_of(type.fields.begin(), type.fields.end(), [](const FieldEntry& f) { return f.copy != nullptr; });
}

// Parents come before their children and siblings keep their order. The position in this list is
// the object index used throughout the pool's record.
void collect_tree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    Transform& t = root.transform();
    for (int i = 0; i < t.child_count(); ++i)
        if (GameObject* c = t.child(i)) collect_tree(*c, out);
}

const Name untagged("Untagged");

}  // namespace

bool prefab_can_be_pooled(World& w, const PrefabRef& prefab) { return prefab && !names_own_objects(w, prefab->root, 0); }

int World::parked_copies(const PrefabRef& prefab) const {
    auto it = prefab ? pools_.find(prefab.get()) : pools_.end();
    return it == pools_.end() ? 0 : it->second->parked_copies();
}

// The prefab must not be null. The callback gets the root of a newly built copy, so the first copy
// serves as the pattern for the later ones.
GameObject* World::instantiate_at(const PrefabRef& prefab, GameObject* parent, const Vec3* position, const Quat* rotation) {
    PrefabPool* pool = prefab->pooled ? pool_for(prefab) : nullptr;
    if (!pool) return build_prefab(*this, *prefab, parent, position, rotation);
    if (pool->parked_copies() > 0) return take_parked(*pool, parent, position, rotation);
    return build_prefab(*this, *prefab, parent, position, rotation, [this, pool](GameObject& root) {
        // No objects are recorded until the first copy is built. record_copy may clear usable, so
        // the test after it must stay second: a root with a pool would otherwise point to one that
        // cannot be used.
        if (pool->objects.empty()) record_copy(*pool, root);
        if (pool->usable) root.pool_ = pool;
    });
}

// An unusable pool stays in the map as a remembered "no", so the prefab is searched and the
// warning logged only once.
PrefabPool* World::pool_for(const PrefabRef& prefab) {
    std::unique_ptr<PrefabPool>& pool = pools_[prefab.get()];
    if (pool) return pool->usable ? pool.get() : nullptr;
    pool = std::make_unique<PrefabPool>();
    pool->prefab = prefab;
    pool->usable = prefab_can_be_pooled(*this, prefab);
    if (!pool->usable) {
        log_warning("prefab " + prefab->id + " is marked pooled but names its own objects in its fields; "
                    "its copies are built anew each time");
        return nullptr;
    }
    return pool.get();
}

// The copy as built, before it wakes: the state every later copy is reset to.
void World::record_copy(PrefabPool& pool, GameObject& root) {
    std::vector<GameObject*> tree;
    collect_tree(root, tree);
    struct Taken {
        std::uint32_t serial;
        PrefabPool::Step step;
    };
    std::vector<Taken> order;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const GameObject& g = *tree[i];
        PrefabPool::Object rec;
        rec.name = g.name_;
        rec.prefab_id = g.prefab_id_;
        rec.tag = g.tag_;
        rec.layer = g.layer_;
        rec.is_static = g.static_;
        rec.active_self = g.active_self_;
        rec.position = g.transform_.local_position_;
        rec.rotation = g.transform_.local_rotation_;
        rec.scale = g.transform_.local_scale_;
        rec.child_count = g.transform_.child_count();
        if (const GameObject* up = g.transform_.parent())
            rec.parent = static_cast<int>(std::find(tree.begin(), tree.end(), up) - tree.begin());
        rec.first_component = static_cast<int>(pool.parts.size());
        rec.component_count = static_cast<int>(g.components_.size());
        order.push_back({g.id_.serial, {true, static_cast<int>(i)}});
        for (std::size_t k = 0; k < g.components_.size(); ++k) {
            const Component& c = *g.components_[k];
            if (!can_be_made_again(c.type())) {
                log_warning("prefab " + pool.prefab->id + " is marked pooled but its " + c.type().name +
                            " cannot be reset; its copies are built anew each time");
                // The lists may be left half filled here; with usable false, pool_for no longer
                // hands this pool out.
                pool.usable = false;
                return;
            }
            PrefabPool::Part part;
            part.type = &c.type();
            part.object = static_cast<int>(i);
            part.index = static_cast<int>(k);
            part.enabled = c.enabled_;
            // The values go into a separate component, so what the live copy does to its fields
            // later leaves the record as it was.
            part.values.reset(c.type().create());
            for (const FieldEntry& f : c.type().fields) f.copy(*part.values, c, f.member.data());
            order.push_back({c.id_.serial, {false, static_cast<int>(pool.parts.size())}});
            pool.parts.push_back(std::move(part));
        }
        pool.objects.push_back(std::move(rec));
    }
    // Serials tell the order in which the build made things. A root with serial 40, its components
    // 41 and 42 and a child 43 give the steps object 0, part 0, part 1, object 1.
    std::sort(order.begin(), order.end(), [](const Taken& a, const Taken& b) { return a.serial < b.serial; });
    for (const Taken& t : order) pool.steps.push_back(t.step);
}

// Compares shape only: object count, children per object, and component types in their order.
// Changed field values do not matter, since take_parked writes them again.
bool World::can_park(const PrefabPool& pool, const std::vector<GameObject*>& tree) const {
    if (!pool.usable || tree.size() != pool.objects.size()) return false;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const GameObject& g = *tree[i];
        const PrefabPool::Object& rec = pool.objects[i];
        if (g.transform_.child_count() != rec.child_count ||
            g.components_.size() != static_cast<std::size_t>(rec.component_count))
            return false;
        for (int k = 0; k < rec.component_count; ++k)
            if (g.components_[static_cast<std::size_t>(k)]->type_ != pool.parts[static_cast<std::size_t>(rec.first_component + k)].type)
                return false;
    }
    return true;
}

// A kept copy takes slots and ids in the order the build took them, and wakes like a new one.
GameObject* World::take_parked(PrefabPool& pool, GameObject* parent, const Vec3* position, const Quat* rotation) {
    // At least one copy must be parked, or base would wrap below zero; instantiate_at checks this.
    // With 3 objects per copy and 6 entries parked, base is 3 and entries 3 to 5 are taken.
    const std::size_t n = pool.objects.size();
    const std::size_t base = pool.parked.size() - n;
    pool_scratch_.clear();
    // Plain pointers are kept because place_object moves the ownership out of parked, while later
    // steps still look objects up by index.
    for (std::size_t i = 0; i < n; ++i) pool_scratch_.push_back(pool.parked[base + i].get());
    for (const PrefabPool::Step& step : pool.steps) {
        if (step.object) {
            const auto i = static_cast<std::size_t>(step.index);
            const PrefabPool::Object& rec = pool.objects[i];
            GameObject& o = *pool_scratch_[i];
            o.tag_ = untagged;
            place_object(std::move(pool.parked[base + i]), rec.name);
            // Old child links are dropped and hang() makes them again. A parent's step must
            // therefore come before its children's, or this would lose a child already hung.
            o.transform_.children_.clear();
            hang(o, rec.parent < 0 ? parent : pool_scratch_[static_cast<std::size_t>(rec.parent)]);
            o.prefab_id_ = rec.prefab_id;
            o.set_tag(rec.tag);
            o.layer_ = rec.layer;
            o.static_ = rec.is_static;
            o.active_self_ = rec.active_self;
            o.destroy_pending_ = false;
            o.activating_ = false;
            // Only the root carries the pool; objects below it belong to the same copy.
            o.pool_ = rec.parent < 0 ? &pool : nullptr;
            o.transform_.local_position_ = rec.position;
            o.transform_.local_rotation_ = rec.rotation;
            o.transform_.local_scale_ = rec.scale;
            continue;
        }
        const PrefabPool::Part& part = pool.parts[static_cast<std::size_t>(step.index)];
        GameObject& o = *pool_scratch_[static_cast<std::size_t>(part.object)];
        Component& c = *o.components_[static_cast<std::size_t>(part.index)];
        // Comes first, because owner, type, enabled flag and fields are set on the component as
        // made over.
        part.type->remake(c);
        c.owner_ = &o;
        c.type_ = part.type;
        c.enabled_ = part.enabled;
        place_component(c);
        for (const FieldEntry& f : part.type->fields) f.copy(c, *part.values, f.member.data());
        o.receivers_stale_ = true;
        ++o.receivers_serial_;
        added_.push_back(&c);
    }
    // Drops the entries whose objects were moved out above.
    pool.parked.resize(base);
    GameObject& root = *pool_scratch_[0];
    // A given pose replaces the recorded one on the root, so it is set after the steps; null keeps
    // the prefab's own.
    if (position) root.transform().set_position(*position);
    if (rotation) root.transform().set_rotation(*rotation);
    // Waking can run game code that destroys the root, so it is held by a weak reference and the
    // result may be null. pool_scratch_ is not read after this point, as that code may instantiate
    // again.
    ObjectRef r = root.ref();
    wake(root);
    return r.get();
}

}  // namespace eng
