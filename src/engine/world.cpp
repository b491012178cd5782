/*
 * Owns the game objects and components, wakes them, tears them down and carries messages between
 * them. Objects and components sit in slots that are reused, and an id is valid only while its
 * serial matches the slot's. attach and set_active_many run awake and on_enable; destroy queues,
 * and run_destroys does the work, at once outside a frame unless a DestroyHold is open. Hooks and
 * receivers may add, switch off or destroy things in the middle of a loop, so many loops go by
 * index, work on copies or look ids up again.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/engine_systems.h"
#include "engine/log.h"
#include "engine/message_log.h"
#include "engine/platform/asset_location.h"
#include "engine/platform/store.h"
#include "engine/platform/store_checks.h"
#include "engine/prefab_pool.h"
#include "engine/scene_loader.h"

namespace eng {
namespace {
World* g_world = nullptr;
std::uint32_t g_next_serial = 1;  // unique across every world of the run

// Zero is kept free because destroy_now writes it into emptied slots, so the counter skips it when
// it wraps.
std::uint32_t next_serial() {
    if (g_next_serial == 0) g_next_serial = 1;
    return g_next_serial++;
}

// Parents come before their children, and inactive objects are included. destroy_now walks this
// order backwards to free children first.
void collect_subtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    Transform& t = root.transform();
    for (int i = 0; i < t.child_count(); ++i)
        if (GameObject* c = t.child(i)) collect_subtree(*c, out);
}
}  // namespace

// There must be a current world; current_world() gives null when there is none.
World& world() { return *g_world; }

// Inside a frame every destroy waits for its end anyway, so a hold costs nothing there.
World::DestroyHold::DestroyHold(World& w) : w_(w.in_frame_ ? nullptr : &w) {
    if (w_) ++w_->waking_;
}
World::DestroyHold::~DestroyHold() {
    // Holds nest through waking_, and the last one to end runs what was queued meanwhile.
    if (w_ && --w_->waking_ == 0 && !w_->in_frame_ &&
        (!w_->destroy_queue_.empty() || !w_->component_destroy_queue_.empty()))
        w_->run_destroys();
}
World* current_world() { return g_world; }
void set_current_world(World* w) { g_world = w; }
Store& store() { return world().store(); }

GameObject* resolve(ObjectId id) { return g_world && id ? g_world->resolve(id) : nullptr; }
Component* resolve(ComponentId id) { return g_world && id ? g_world->resolve(id) : nullptr; }

std::filesystem::path World::default_asset_dir() {
    const char* env = std::getenv("MARKSMAN_ASSETS");
    return locate_assets({env ? env : "", running_binary_dir(), MM_SOURCE_ASSETS});
}

World::World(std::filesystem::path asset_dir) : asset_dir_(std::move(asset_dir)) {
    // The first world becomes the current one; a second leaves it in place until set_current_world
    // or its own destructor.
    if (!g_world) g_world = this;
    scratch_.resize(8);
    add_engine_systems(*this);
}

World::~World() {
    World* previous = g_world;
    // The hooks below may use world() or resolve(), which must reach this world and not another
    // current one.
    g_world = this;
    // Keeps destroy_now from parking objects in pools that are about to be cleared.
    closing_ = true;
    // Tear down everything still alive, with on_disable/on_destroy as usual.
    std::vector<ObjectId> roots = roots_;
    // Goes over a copy, since destroy_now removes each root from roots_.
    for (ObjectId id : roots)
        if (GameObject* o = resolve(id)) destroy_now(*o);
    compact_lists();
    pools_.clear();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Comes after the teardown, so that what on_destroy wrote to the store is flushed too.
    if (store_) store_->flush();
    // Later systems may lean on earlier ones: taken down in reverse, each unlisted first.
    while (!systems_.empty()) {
        std::replace(systems_by_key_.begin(), systems_by_key_.end(), systems_.back().get(), static_cast<System*>(nullptr));
        systems_.pop_back();
    }
    g_world = previous == this ? nullptr : previous;
}

// ---------------------------------------------------------------- objects

GameObject& World::new_object(std::string_view name) {
    return place_object(std::unique_ptr<GameObject>(new GameObject()), name);
}

// A new or kept object takes a slot and fresh ids.
GameObject& World::place_object(std::unique_ptr<GameObject> object, std::string_view name) {
    std::uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // The fresh serial makes ids of the slot's former object stale: {3, 7} no longer matches once
    // slot 3 carries serial 12.
    slot.serial = next_serial();
    slot.object = std::move(object);
    GameObject& o = *slot.object;
    o.world_ = this;
    o.id_ = {index, slot.serial};
    o.name_ = name;
    o.scene_ = scene_serial_;
    o.transform_.owner_ = &o;
    ++live_objects_;
    on_tag_changed(o, Name());
    return o;
}

GameObject& World::create_object(std::string_view name, GameObject* parent) {
    GameObject& o = create_dormant(name, parent);
    activate_tree(o);
    return o;
}

// The object is linked but stays inactive, so components attached to it wait for activate_tree to
// wake them.
GameObject& World::create_dormant(std::string_view name, GameObject* parent) {
    GameObject& o = new_object(name);
    hang(o, parent);
    return o;
}

// Expects an object that is in no list yet, as nothing is unlinked here. A child takes over its
// parent's scene number, including the 0 that dont_destroy_on_load sets.
void World::hang(GameObject& o, GameObject* parent) {
    o.active_in_hierarchy_ = false;
    if (parent) {
        o.transform_.parent_ = parent->id();
        parent->transform_.children_.push_back(o.id());
        o.scene_ = parent->scene_;
    } else {
        o.transform_.parent_ = {};
        roots_.push_back(o.id());
    }
}

GameObject* World::resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.serial == id.serial ? s.object.get() : nullptr;
}

Component* World::resolve(ComponentId id) const {
    if (id.index >= component_slots_.size()) return nullptr;
    const ComponentSlot& s = component_slots_[id.index];
    return s.serial == id.serial ? s.component : nullptr;
}

// Creates a component, gives it an id and hands it to the object. It enters the update lists only
// in integrate_new_components, so attaching leaves those lists alone.
Component* World::attach(GameObject& o, const TypeInfo& type) {
    Component* c = type.create();
    c->owner_ = &o;
    c->type_ = &type;
    place_component(*c);
    o.components_.emplace_back(c);
    o.receivers_stale_ = true;
    // A dispatch in progress compares this number to notice that its receiver index is out of
    // date.
    ++o.receivers_serial_;
    added_.push_back(c);
    // While the object is activating, the awake loop of set_active_many reads the component count
    // anew at each step and reaches this one itself.
    if (o.active_in_hierarchy_ && !o.activating_) {
        c->awoken_ = true;
        c->awake();
        // awake may have disabled the component or its object, so the state is read again.
        if (c->enabled_ && o.active_in_hierarchy_ && !c->destroyed_) enable_component(*c);
    }
    return c;
}

void World::place_component(Component& c) {
    std::uint32_t index;
    if (!free_component_slots_.empty()) {
        index = free_component_slots_.back();
        free_component_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(component_slots_.size());
        component_slots_.emplace_back();
    }
    ComponentSlot& slot = component_slots_[index];
    slot.serial = next_serial();
    slot.component = &c;
    c.id_ = {index, slot.serial};
}

// The flag makes on_enable and on_disable alternate, and it is set before the hook so that a
// nested call does nothing.
void World::enable_component(Component& c) {
    if (c.enabled_called_) return;
    c.enabled_called_ = true;
    c.on_enable();
}

void World::disable_component(Component& c) {
    if (!c.enabled_called_) return;
    c.enabled_called_ = false;
    c.on_disable();
}

void World::on_set_enabled(Component& c, bool on) {
    // Before awake no hook is called; set_active_many looks at enabled_ when the object wakes.
    if (c.destroyed_ || !c.owner_->active_in_hierarchy_ || !c.awoken_) return;
    if (on) enable_component(c);
    else disable_component(c);
}

// Sets the flags of a whole subtree without running a hook and lists just the objects that
// changed, parents first. An object waiting for destruction counts as inactive, and so does
// everything below it.
void World::refresh_active(GameObject& o, bool parent_active, std::vector<GameObject*>& became_active,
                           std::vector<GameObject*>& became_inactive) {
    bool now = parent_active && o.active_self_ && !o.destroy_pending_;
    if (now != o.active_in_hierarchy_) {
        o.active_in_hierarchy_ = now;
        (now ? became_active : became_inactive).push_back(&o);
    }
    for (ObjectId cid : o.transform_.children_)
        if (GameObject* c = resolve(cid)) refresh_active(*c, now, became_active, became_inactive);
}

void World::activate_tree(GameObject& root) { on_set_active(root); }

void World::on_set_active(GameObject& o) {
    GameObject* one[] = {&o};
    set_active_many(one);
}

// All flags change first, then on_disable runs for what went off, then awake for what came on, and
// on_enable last. An on_enable can therefore use other objects of the same pass that have already
// been through awake.
void World::set_active_many(std::span<GameObject* const> roots) {
    // Destroys asked for by the hooks below wait until the whole pass is over.
    DestroyHold hold(*this);
    // The hooks may activate more objects: each nested pass has lists of its own, kept between frames.
    if (activation_depth_ >= static_cast<int>(activation_scratch_.size())) activation_scratch_.resize(activation_depth_ + 1);
    ActivationLists& lists = activation_scratch_[static_cast<std::size_t>(activation_depth_++)];
    // Declared after hold and so destroyed before it: the lists are empty and the depth is back
    // before the hold runs any destroys, whose hooks may start a new pass at this depth.
    struct Release {
        World& w;
        ActivationLists& l;
        ~Release() {
            l.up.clear();
            l.down.clear();
            --w.activation_depth_;
        }
    } release{*this, lists};
    std::vector<GameObject*>& up = lists.up;
    std::vector<GameObject*>& down = lists.down;
    for (GameObject* o : roots) {
        GameObject* parent = o->transform_.parent();
        refresh_active(*o, parent ? parent->active_in_hierarchy_ : true, up, down);
    }
    for (GameObject* d : down) {
        for (std::size_t i = 0; i < d->components_.size(); ++i) disable_component(*d->components_[i]);
        for (auto& r : routines_)
            if (r.object == d->id()) r.dead = true;
    }
    // Awake on every component of the newly active objects, then on_enable.
    for (GameObject* a : up) {
        a->activating_ = true;
        for (std::size_t i = 0; i < a->components_.size(); ++i) {
            Component& c = *a->components_[i];
            // The active flag is tested again because an earlier awake may have switched this
            // object off.
            if (c.awoken_ || c.destroyed_ || !a->active_in_hierarchy_) continue;
            c.awoken_ = true;
            c.awake();
        }
        a->activating_ = false;
    }
    for (GameObject* a : up)
        for (std::size_t i = 0; i < a->components_.size(); ++i) {
            Component& c = *a->components_[i];
            if (c.enabled_ && c.awoken_ && !c.destroyed_ && a->active_in_hierarchy_) enable_component(c);
        }
}

// o.tag_ must already hold the new tag. Each list keeps the order of tagging, which decides what
// find_with_tag returns first.
void World::on_tag_changed(GameObject& o, Name old_tag) {
    if (!old_tag.empty() && old_tag.id() < tag_lists_.size()) {
        auto& list = tag_lists_[old_tag.id()];
        auto it = std::find(list.begin(), list.end(), o.id());
        if (it != list.end()) list.erase(it);
    }
    Name t = o.tag_;
    if (t.empty()) return;
    if (tag_lists_.size() <= t.id()) tag_lists_.resize(t.id() + 1);
    tag_lists_[t.id()].push_back(o.id());
}

void World::link_root(GameObject& o) { roots_.push_back(o.id()); }

void World::unlink_root(GameObject& o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o.id()), roots_.end()); }

void World::dont_destroy_on_load(GameObject& o) {
    if (o.transform_.parent_) {
        log_warning("dont_destroy_on_load only works for top-level objects: " + o.name_);
        return;
    }
    std::vector<GameObject*> all;
    collect_subtree(o, all);
    // Each object carries a scene number of its own, so the whole subtree is changed.
    for (GameObject* g : all) g->scene_ = 0;
}

// ---------------------------------------------------------------- destroy

void World::destroy(GameObject& o, double delay) {
    if (o.destroy_pending_) return;
    if (delay > 0.0) {
        double due = time_.time + delay;
        for (auto& d : delayed_destroys_)
            if (d.first == o.id()) {
                // The earliest time wins: at time 10, delays of 5 and then 2 leave the object due
                // at 12, not 15.
                d.second = std::min(d.second, due);
                return;
            }
        delayed_destroys_.emplace_back(o.id(), due);
        return;
    }
    // Later calls return at once on this flag; the object itself still counts as active for now.
    o.destroy_pending_ = true;
    destroy_queue_.push_back(o.id());
    if (!in_frame_ && waking_ == 0) run_destroys();
}

void World::destroy(Component& c) {
    if (c.destroyed_) return;
    // destroyed_ is set only on release, so a second request before that is caught by searching
    // the queue.
    if (std::find(component_destroy_queue_.begin(), component_destroy_queue_.end(), &c) ==
        component_destroy_queue_.end())
        component_destroy_queue_.push_back(&c);
    if (!in_frame_ && waking_ == 0) run_destroys();
}

// The component leaves the systems and its slot: references to it read as none from here on.
void World::release_component(Component& c) {
    // The systems hear of it first, while the component's id still resolves.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->on_component_destroyed(c);
    c.destroyed_ = true;
    component_slots_[c.id_.index] = {};
    free_component_slots_.push_back(c.id_.index);
    // The update lists still hold the pointer; compact_lists finds it by destroyed_ and takes it
    // out.
    lists_dirty_ = true;
}

void World::destroy_component_now(Component& c) {
    if (c.destroyed_) return;
    if (c.owner_->active_in_hierarchy_) disable_component(c);
    // A component that never woke gets neither on_disable nor on_destroy.
    if (c.awoken_) c.on_destroy();
    release_component(c);
    stop_routines_of(c);
    cancel_timers(c, Name());
}

// Takes down an object and everything below it in stages: on_disable for all, on_destroy for all,
// then the release of the components, and the objects themselves last. The stages are separate so
// that on_destroy can still look up other objects of the subtree.
void World::destroy_now(GameObject& o) {
    // on_destroy may destroy more outside a frame: each nested pass has a list of its own, kept between frames.
    if (destroy_depth_ >= static_cast<int>(subtree_scratch_.size())) subtree_scratch_.resize(destroy_depth_ + 1);
    std::vector<GameObject*>& all = subtree_scratch_[static_cast<std::size_t>(destroy_depth_++)];
    struct Release {
        World& w;
        std::vector<GameObject*>& l;
        ~Release() {
            l.clear();
            --w.destroy_depth_;
        }
    } release{*this, all};
    collect_subtree(o, all);
    for (GameObject* g : all) {
        // Marked before any on_destroy runs, so a destroy() of one of these objects from there
        // returns at once.
        g->destroy_pending_ = true;
        if (g->active_in_hierarchy_)
            for (std::size_t i = 0; i < g->components_.size(); ++i) disable_component(*g->components_[i]);
    }
    for (GameObject* g : all) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.awoken_ && !c.destroyed_) c.on_destroy();
        }
    }
    for (GameObject* g : all) {
        for (auto& cp : g->components_)
            if (!cp->destroyed_) release_component(*cp);
        for (auto& r : routines_)
            if (r.object == g->id()) r.dead = true;
        g->active_in_hierarchy_ = false;
    }
    // Released components no longer resolve, which is how their timers are found.
    for (auto& t : timers_)
        if (!resolve(t.component)) t.dead = true;
    // Unlink from the hierarchy and the tag lists.
    if (GameObject* parent = o.transform_.parent()) {
        // Only the top object is unlinked; those below it go along with their parents.
        auto& ch = parent->transform_.children_;
        ch.erase(std::remove(ch.begin(), ch.end(), o.id()), ch.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), o.id()), roots_.end());
    }
    lists_dirty_ = true;
    // Has to run before the objects are freed, because the lists hold bare component pointers and
    // read destroyed_ through them.
    compact_lists();
    // A pooled prefab's copy still in its built shape is kept for instantiate to hand out again.
    PrefabPool* pool = o.pool_ && !closing_ && can_park(*o.pool_, all) ? o.pool_ : nullptr;
    const std::size_t parked_at = pool ? pool->parked.size() : 0;
    // Room for the whole subtree is made first, so that the backward loop still stores parents
    // before children: with 3 parked and 2 objects, the child goes to place 4 and then the parent
    // to 3.
    if (pool) pool->parked.resize(parked_at + all.size());
    for (std::size_t i = all.size(); i-- > 0;) {
        GameObject* g = all[i];
        Name tag = g->tag_;
        // With the tag emptied first, on_tag_changed only takes the object off its old list.
        g->tag_ = Name();
        on_tag_changed(*g, tag);
        Slot& slot = slots_[g->id_.index];
        // From here on the ids handed out for this object resolve to none.
        slot.serial = 0;
        free_slots_.push_back(g->id_.index);
        --live_objects_;
        if (pool) pool->parked[parked_at + i] = std::move(slot.object);
        else slot.object.reset();
    }
}

void World::run_destroys() {
    // Destroys may queue more destroys (from on_destroy); bounded by the object count.
    for (int guard = 0; guard < 64 && (!destroy_queue_.empty() || !component_destroy_queue_.empty()); ++guard) {
        std::vector<Component*> comps;
        // Swapped out because hooks may add to the queue while this batch runs.
        comps.swap(component_destroy_queue_);
        for (Component* c : comps) {
            // A pending owner takes its components down itself in destroy_now.
            if (c->destroyed_ || c->owner_->destroy_pending_) continue;
            destroy_component_now(*c);
            GameObject& o = *c->owner_;
            // Must come before the erase, which frees the component while the lists would still
            // point to it.
            compact_lists();
            auto& v = o.components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
            o.receivers_stale_ = true;
            ++o.receivers_serial_;
        }
        // Each queue gets its room back when nothing new came in meanwhile: no allocation next frame.
        comps.clear();
        if (component_destroy_queue_.empty()) component_destroy_queue_.swap(comps);
        std::vector<ObjectId> objs;
        objs.swap(destroy_queue_);
        // The queue holds ids, so an object already gone with its parent is passed over.
        for (ObjectId id : objs)
            if (GameObject* o = resolve(id)) destroy_now(*o);
        objs.clear();
        if (destroy_queue_.empty()) destroy_queue_.swap(objs);
    }
}

void World::compact_lists() {
    if (!lists_dirty_) return;
    lists_dirty_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    for (auto* list : {&updates_, &late_updates_, &fixed_updates_, &pending_start_, &added_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
}

// Hands new components to the update lists that their type asks for through its hook bits. All of
// them go to pending_start_, whatever their hooks.
void World::integrate_new_components() {
    for (Component* c : added_) {
        std::uint32_t h = c->type_->hooks;
        if (h & hook_update) updates_.push_back(c);
        if (h & hook_late_update) late_updates_.push_back(c);
        if (h & hook_fixed_update) fixed_updates_.push_back(c);
        pending_start_.push_back(c);
    }
    added_.clear();
}

// ---------------------------------------------------------------- finding

GameObject* World::find_with_tag(Name tag) const {
    if (tag.id() >= tag_lists_.size()) return nullptr;
    for (ObjectId id : tag_lists_[tag.id()])
        if (GameObject* o = resolve(id); o && o->active_in_hierarchy_) return o;
    return nullptr;
}

GameObject* World::find_with_tag_including_inactive(Name tag) const {
    if (tag.id() >= tag_lists_.size()) return nullptr;
    // An object waiting for destruction stays listed until destroy_now, so it is filtered out
    // here.
    for (ObjectId id : tag_lists_[tag.id()])
        if (GameObject* o = resolve(id); o && !o->destroy_pending_) return o;
    return nullptr;
}

void World::find_all_with_tag(Name tag, std::vector<ObjectRef>& out) const {
    out.clear();
    if (tag.id() >= tag_lists_.size()) return;
    for (ObjectId id : tag_lists_[tag.id()])
        if (GameObject* o = resolve(id); o && o->active_in_hierarchy_) out.push_back(ObjectRef::from_id(id));
}

int World::count_with_tag(Name tag) const {
    if (tag.id() >= tag_lists_.size()) return 0;
    int n = 0;
    for (ObjectId id : tag_lists_[tag.id()])
        if (GameObject* o = resolve(id); o && o->active_in_hierarchy_) ++n;
    return n;
}

// With a slash, the first part names a top-level object and the rest is looked up below it:
// "a/b/c" tries each active root called a for "b/c". Without one, active objects at any depth
// match, in slot order, which is no longer the order of creation once slots are reused.
GameObject* World::find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
    if (!rest.empty()) {
        for (ObjectId id : roots_)
            if (GameObject* o = resolve(id); o && o->active_in_hierarchy_ && o->name() == first)
                if (GameObject* found = o->transform().find(rest); found && found->active_in_hierarchy_)
                    return found;
        return nullptr;
    }
    for (const Slot& s : slots_)
        if (s.object && s.object->active_in_hierarchy_ && s.object->name() == path) return s.object.get();
    return nullptr;
}

// ---------------------------------------------------------------- messages

void World::dispatch(GameObject& o, Name method, const Arg& arg) {
    if (message_log_) note_message(o, method, arg);  // before the receivers, which may send more
    DestroyHold hold(*this);  // a receiver may destroy this very object
    // The receivers from the object's index; should one of them add a component to the object,
    // the rest of the components are asked one by one, as the index no longer holds.
    const std::uint32_t serial = o.receivers_serial_;
    const auto [first, last] = o.receivers_of(method);
    for (std::uint32_t k = first; k < last; ++k) {
        const GameObject::Receiver r = o.receivers_[k];
        Component& c = *o.components_[r.component];
        if (!c.destroyed_ && !r.entry->thunk(c, arg, r.entry->fn.data())) detail::report_bad_arg(c, *r.entry, arg);
        // If component 1 of three adds another, the scan goes on at 2 and reaches the new one, at
        // 3, as well.
        if (o.receivers_serial_ != serial) {
            dispatch_by_scan(o, method, arg, r.component + 1);
            return;
        }
    }
}

void World::dispatch_by_scan(GameObject& o, Name method, const Arg& arg, std::size_t from) {
    for (std::size_t i = from; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        const MethodEntry* m = c.type_->find_method(method);
        if (m && !m->thunk(c, arg, m->fn.data())) detail::report_bad_arg(c, *m, arg);
    }
}

void World::note_message(const GameObject& o, Name method, const Arg& arg) {
    message_log_->note(o, method, arg, o.answers(method));
}

void World::send_message(GameObject& target, Name method, const Arg& arg) {
    if (!target.active_in_hierarchy_) return;
    dispatch(target, method, arg);
}

// An inactive object is passed over, but its parents are still asked.
void World::send_message_upwards(GameObject& target, Name method, const Arg& arg) {
    ObjectId id = target.id();
    while (GameObject* o = resolve(id)) {
        if (o->active_in_hierarchy_) dispatch(*o, method, arg);
        id = o->transform_.parent_;
    }
}

void World::broadcast_message(GameObject& target, Name method, const Arg& arg) {
    std::vector<GameObject*> all;
    collect_subtree(target, all);
    // References instead of pointers, because a receiver may destroy objects that are still to be
    // asked.
    std::vector<ObjectRef> refs;
    for (GameObject* g : all) refs.push_back(g->ref());
    for (ObjectRef r : refs)
        if (GameObject* g = r.get(); g && g->active_in_hierarchy_) dispatch(*g, method, arg);
}

// Works on a snapshot, since a receiver may change tags and with them the list. Nested sends take
// snapshots at other depths, and a cleared one keeps its room for the next call.
void World::send_to_tagged(Name tag, Name method, const Arg& arg) {
    if (scratch_depth_ >= static_cast<int>(scratch_.size())) scratch_.resize(scratch_depth_ + 1);
    std::vector<ObjectRef>& snapshot = scratch_[scratch_depth_++];
    find_all_with_tag(tag, snapshot);
    for (std::size_t i = 0; i < snapshot.size(); ++i)
        if (GameObject* o = snapshot[i].get()) send_message(*o, method, arg);
    snapshot.clear();
    --scratch_depth_;
}

void World::send_to_first_tagged(Name tag, Name method, const Arg& arg) {
    if (GameObject* o = find_with_tag(tag)) send_message(*o, method, arg);
}

// ---------------------------------------------------------------- services

Store& World::store() {
    // When no store was set, one in memory is made on first use.
    if (!store_) store_ = Store::in_memory();
    return *store_;
}

// The old store is flushed before it is replaced. Null is accepted: store() then makes one in
// memory.
void World::set_store(std::unique_ptr<Store> s) {
    if (store_) store_->flush();
    store_ = std::move(s);
    if (store_) run_store_checks(*store_);  // before any component reads from it
}

System& World::add_keyed_system(std::unique_ptr<System> s, std::uint32_t key) {
    // Keys index the table directly, and places without a system stay null.
    if (key >= systems_by_key_.size()) systems_by_key_.resize(key + 1, nullptr);
    if (!systems_by_key_[key]) systems_by_key_[key] = s.get();  // the first of a class answers
    systems_.push_back(std::move(s));
    return *systems_.back();
}

// Kept by id and not by pointer, so a component destroyed later just stops resolving.
void World::add_scene_loaded_listener(Component& c, Name method) { scene_listeners_.emplace_back(c.id(), method); }

}  // namespace eng
