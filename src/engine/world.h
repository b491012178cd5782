// The World runs one game: it owns every object and component, runs the frame,
// the timed calls and routines, the clock, the scene manager and the store.
//
// The frame, headless and windowed alike (World::step):
//   1. Input for this frame (systems' begin_frame).
//   2. Time: unscaled dt (clamped to max_delta), scaled dt = unscaled x time scale.
//   3. Fixed steps on scaled time (fixed_delta each): fixed_update, then the
//      systems' fixed_step (physics, contact events). None at time scale 0.
//   4. start for components that have not started (just before their first update).
//   5. update.
//   6. Timed calls and routines that are due.
//   7. Animation: the systems' animate step (animators, clip players, events).
//   8. late_update.
//   9. End of frame: end-of-frame routines, deferred destroys, scene activation,
//      store flush, the systems' end_frame (render).
// Per-frame hooks run at time scale 0 too, with dt 0.
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/asset.h"
#include "engine/object.h"
#include "engine/render_settings.h"

namespace eng {

class MessageLog;
class Store;
struct SceneData;
struct PrefabPool;

// Engine subsystems that hook into the frame (physics, animation, input, audio, render).
class System {
public:
    virtual ~System() = default;
    virtual void begin_frame() {}
    virtual void fixed_step(float dt) {}
    virtual void animate(float dt) {}
    virtual void end_frame() {}
    virtual void on_component_destroyed(Component&) {}
    virtual void on_scene_loaded() {}
};

struct TimeState {
    double time = 0.0;           // scaled game time
    double unscaled_time = 0.0;
    double realtime = 0.0;       // wall clock in a window; the sum of unscaled dt headless
    double fixed_time = 0.0;
    float delta = 0.0f;
    float unscaled_delta = 0.0f;
    float fixed_delta = 0.02f;
    float max_delta = 0.1f;
    float time_scale = 1.0f;     // global; survives scene loads
    std::uint64_t frame = 0;
    bool in_fixed_step = false;
    int max_fixed_steps = 8;
};

// A scene loaded in the background, in steps over several frames: the file is read, each prefab it
// names is loaded, then the scene is parsed; then it waits for activation and is built at a frame's end.
// Each frame does steps until it has worked through about bytes_per_frame of files.
class AsyncLoad {
public:
    // The share of the steps' bytes done, scaled to 0 - 0.9; exactly 0.9 once every step is done
    // while activation is held back; 1 when the scene is built.
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& scene() const { return scene_; }
    // The steps done and planned (the plan is known after the first step, the file's read).
    int steps_done() const { return steps_done_; }
    int steps_total() const { return steps_total_; }
    bool allow_scene_activation = true;
    std::size_t bytes_per_frame = 96 * 1024;  // at least one step a frame

    static constexpr float prepared = 0.9f;

private:
    friend class World;
    std::string scene_;
    std::shared_ptr<SceneData> data_;
    std::string text_;                      // the scene file, once read
    std::vector<std::string> prefabs_;      // the prefabs it names, not loaded before it
    std::vector<std::size_t> prefab_bytes_;
    std::size_t next_prefab_ = 0;
    std::size_t bytes_done_ = 0;
    std::size_t bytes_total_ = 0;
    int steps_done_ = 0;
    int steps_total_ = 1;
    float progress_ = 0.0f;
    bool read_ = false;
    bool done_ = false;
    bool failed_ = false;
};

class World {
public:
    explicit World(std::filesystem::path asset_dir = default_asset_dir());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static std::filesystem::path default_asset_dir();
    const std::filesystem::path& asset_dir() const { return asset_dir_; }

    // ---- objects ----
    GameObject& create_object(std::string_view name, GameObject* parent = nullptr);
    // For the loader: an object that wakes (awake, on_enable) only when wake() reaches it.
    GameObject& create_dormant(std::string_view name, GameObject* parent);
    void wake(GameObject& root) { on_set_active(root); }
    // Wakes several trees in one pass: every awake of all of them, then every on_enable.
    void wake_all(std::span<GameObject* const> roots) { set_active_many(roots); }
    // Builds the whole copy, then awake on active objects, then on_enable.
    GameObject* instantiate(const PrefabRef& prefab, GameObject* parent = nullptr);
    GameObject* instantiate(const PrefabRef& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    // Deferred to the end of the frame; idempotent; a delay keeps the earliest deadline.
    void destroy(GameObject& object, double delay = 0.0);
    void destroy(Component& component);
    void dont_destroy_on_load(GameObject& object);
    GameObject* resolve(ObjectId id) const;
    Component* resolve(ComponentId id) const;
    PrefabRef load_prefab(std::string_view id);  // "prefab:path" or "path"; cached
    // Destroyed copies of a pooled prefab kept for instantiate to hand out again (prefab_pool.h).
    int parked_copies(const PrefabRef& prefab) const;

    // ---- finding ----
    GameObject* find_with_tag(Name tag) const;                    // first active
    GameObject* find_with_tag_including_inactive(Name tag) const;
    void find_all_with_tag(Name tag, std::vector<ObjectRef>& out) const;  // active; no allocation once sized
    int count_with_tag(Name tag) const;
    GameObject* find(std::string_view name_or_path) const;        // active; "A/B" walks children
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const;
    template <class T>
    void find_objects_of_type(std::vector<T*>& out, bool include_inactive = false) const;
    template <class F>
    void for_each_object(F&& f) const;

    // ---- messages ----
    void send_message(GameObject& target, Name method, const Arg& arg = {});
    void send_message_upwards(GameObject& target, Name method, const Arg& arg = {});
    void broadcast_message(GameObject& target, Name method, const Arg& arg = {});
    void send_to_tagged(Name tag, Name method, const Arg& arg = {});
    // To the first active object with the tag only; nothing when there is none.
    void send_to_first_tagged(Name tag, Name method, const Arg& arg = {});
    // Tests: every dispatch to an active object and every call by name (invoke, buttons,
    // animation events) is noted in the log while one is set (message_log.h sets it).
    MessageLog* message_log() const { return message_log_; }
    void set_message_log(MessageLog* log) { message_log_ = log; }

    // ---- time and the frame ----
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    void step(float unscaled_dt);

    // ---- scenes ----
    // Loads at the end of this frame (or at once when no frame is running).
    void load_scene(std::string_view name);
    std::shared_ptr<AsyncLoad> load_scene_async(std::string_view name);
    void reload_scene() { load_scene(active_scene_); }
    // Loads a scene right now; false (and the old scene kept) when the file is refused.
    bool load_scene_now(std::string_view name);
    const std::string& active_scene() const { return active_scene_; }
    int scene_serial() const { return scene_serial_; }
    // Calls the method by name on the component after every scene load.
    void add_scene_loaded_listener(Component& c, Name method);
    RenderSettings& render_settings() { return render_settings_; }

    // ---- services ----
    Store& store();
    void set_store(std::unique_ptr<Store> store);
    // The engine's systems are made with the world, in the order of the frame (engine_systems.h).
    template <class S>
    S* system() const;
    // After the others: its hooks run after theirs in each step of the frame.
    template <class S>
    S& add_system(std::unique_ptr<S> system);
    int system_count() const { return static_cast<int>(systems_.size()); }
    System& system_at(int i) const { return *systems_[static_cast<std::size_t>(i)]; }  // in frame order

    // ---- routines and timed calls (used through Component) ----
    RoutineHandle start_routine(Component& owner, Routine::Handle handle);
    void stop_routine(RoutineHandle h);
    void stop_routines_of(Component& c);
    void add_timer(Component& c, Name method, double delay, double interval);
    void cancel_timers(Component& c, Name method);  // empty name: all
    bool has_timer(const Component& c, Name method) const;
    void resume_child_wait(Routine::Handle parent, Routine::Handle child);

    // ---- engine internals used by objects ----
    // While one lives, destroys outside a frame wait (a hook or receiver may destroy its own object).
    class DestroyHold {
    public:
        explicit DestroyHold(World& w);
        ~DestroyHold();
        DestroyHold(const DestroyHold&) = delete;
        DestroyHold& operator=(const DestroyHold&) = delete;

    private:
        World* w_;  // null inside a frame
    };
    void on_set_enabled(Component& c, bool on);
    void on_set_active(GameObject& o);
    void on_tag_changed(GameObject& o, Name old_tag);
    Component* attach(GameObject& o, const TypeInfo& type);
    void link_root(GameObject& o);
    void unlink_root(GameObject& o);
    std::size_t object_count() const { return live_objects_; }

private:
    struct Slot {
        std::uint32_t serial = 0;
        std::unique_ptr<GameObject> object;
    };
    struct ComponentSlot {
        std::uint32_t serial = 0;
        Component* component = nullptr;
    };
    struct Timer {
        ComponentId component;
        Name method;
        double due = 0.0;
        double interval = -1.0;
        bool dead = false;
    };
    struct RoutineEntry {
        std::uint32_t id = 0;
        ComponentId owner;
        ObjectId object;
        Routine::Handle handle;
        std::uint64_t suspended_frame = 0;
        bool dead = false;
    };
    struct Loaded;

    GameObject& new_object(std::string_view name);
    GameObject& place_object(std::unique_ptr<GameObject> object, std::string_view name);
    void hang(GameObject& o, GameObject* parent);
    void place_component(Component& c);
    // prefab_pool.cpp
    GameObject* instantiate_at(const PrefabRef& prefab, GameObject* parent, const Vec3* position, const Quat* rotation);
    PrefabPool* pool_for(const PrefabRef& prefab);
    void record_copy(PrefabPool& pool, GameObject& root);
    GameObject* take_parked(PrefabPool& pool, GameObject* parent, const Vec3* position, const Quat* rotation);
    bool can_park(const PrefabPool& pool, const std::vector<GameObject*>& tree) const;
    void activate_tree(GameObject& root);       // awake then on_enable over a subtree
    void set_active_many(std::span<GameObject* const> roots);
    void deactivate_tree(GameObject& root);
    void refresh_active(GameObject& o, bool parent_active, std::vector<GameObject*>& became_active,
                        std::vector<GameObject*>& became_inactive);
    void enable_component(Component& c);
    void disable_component(Component& c);
    void destroy_now(GameObject& o);
    void destroy_component_now(Component& c);
    void release_component(Component& c);
    void run_destroys();
    void integrate_new_components();
    void compact_lists();
    void run_fixed_steps();
    void run_starts();
    void run_timers();
    void run_routines(bool end_of_frame_pass);
    bool resume(std::size_t index);
    void finish_scene_loads();
    // One frame's share of a background load's steps; false once it has failed.
    bool advance_async_load(AsyncLoad& op);
    bool activate_scene(const std::shared_ptr<SceneData>& data);
    void unload_scene_objects();
    void dispatch(GameObject& target, Name method, const Arg& arg);
    void dispatch_by_scan(GameObject& target, Name method, const Arg& arg, std::size_t from);
    void note_message(const GameObject& target, Name method, const Arg& arg);
    System& add_keyed_system(std::unique_ptr<System> system, std::uint32_t key);

    std::filesystem::path asset_dir_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<ComponentSlot> component_slots_;
    std::vector<std::uint32_t> free_component_slots_;
    std::vector<ObjectId> roots_;  // top-level objects in creation order
    std::vector<std::vector<ObjectId>> tag_lists_;
    std::size_t live_objects_ = 0;

    std::vector<Component*> updates_, late_updates_, fixed_updates_, pending_start_, added_;
    bool lists_dirty_ = false;

    std::vector<ObjectId> destroy_queue_;
    std::vector<std::pair<ObjectId, double>> delayed_destroys_;
    std::vector<Component*> component_destroy_queue_;

    std::vector<Timer> timers_;
    std::vector<RoutineEntry> routines_;
    std::uint32_t next_routine_id_ = 1;
    std::vector<std::size_t> running_stack_;

    // Per nesting depth, kept between frames; a deque so that a deeper pass growing it leaves
    // the outer passes' lists where they are.
    std::deque<std::vector<ObjectRef>> scratch_;
    int scratch_depth_ = 0;
    struct ActivationLists {
        std::vector<GameObject*> up, down;
    };
    std::deque<ActivationLists> activation_scratch_;
    int activation_depth_ = 0;
    std::deque<std::vector<GameObject*>> subtree_scratch_;  // destroy_now's, per nesting depth
    int destroy_depth_ = 0;

    TimeState time_;
    bool in_frame_ = false;
    int waking_ = 0;  // nesting of wake passes and dispatches that hold destroys back
    double fixed_accumulator_ = 0.0;
    std::string active_scene_;
    int scene_serial_ = 1;
    std::string pending_scene_;
    std::vector<std::shared_ptr<AsyncLoad>> async_loads_;
    std::vector<std::pair<ComponentId, Name>> scene_listeners_;
    struct TextHash {  // finds a cached prefab by a string_view, without making a string
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, PrefabRef, TextHash, std::equal_to<>> prefab_cache_;
    std::unordered_map<const PrefabData*, std::unique_ptr<PrefabPool>> pools_;
    std::vector<GameObject*> pool_scratch_;
    bool closing_ = false;  // the world is going: nothing more is parked
    RenderSettings render_settings_;

    std::unique_ptr<Store> store_;
    MessageLog* message_log_ = nullptr;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systems_by_key_;  // by type_key of the class each was added as
};

// The world the game runs in (set by the runner or the app).
World& world();
World* current_world();
void set_current_world(World* w);

// ---- the short forms game code uses ----
inline GameObject* find_with_tag(Name tag) { return world().find_with_tag(tag); }
inline void send_to_first_tagged(Name tag, Name method, const Arg& arg = {}) {
    world().send_to_first_tagged(tag, method, arg);
}
inline GameObject* find(std::string_view name) { return world().find(name); }
inline void destroy(GameObject& o, double delay = 0.0) { world().destroy(o, delay); }
inline void destroy(Component& c) { world().destroy(c); }
inline void send_message(GameObject& o, Name m, const Arg& a = {}) { world().send_message(o, m, a); }
inline double time() { return world().time().time; }
inline float delta_time() {
    const TimeState& t = world().time();
    return t.in_fixed_step ? t.fixed_delta * (t.time_scale > 0 ? 1.0f : 0.0f) : t.delta;
}
inline float unscaled_delta_time() { return world().time().unscaled_delta; }
inline double realtime() { return world().time().realtime; }
inline double fixed_time() { return world().time().fixed_time; }
inline std::uint64_t frame_count() { return world().time().frame; }
inline float time_scale() { return world().time().time_scale; }
inline void set_time_scale(float s) { world().time().time_scale = s < 0.0f ? 0.0f : s; }
Store& store();

// ---- template definitions ----
template <class F>
void World::for_each_object(F&& f) const {
    for (const Slot& s : slots_)
        if (s.object && !s.object->destroy_pending()) f(*s.object);
}

template <class T>
T* World::find_object_of_type(bool include_inactive) const {
    for (const Slot& s : slots_) {
        if (!s.object || (!include_inactive && !s.object->active_in_hierarchy())) continue;
        if (T* t = s.object->get_component<T>()) return t;
    }
    return nullptr;
}

template <class T>
void World::find_objects_of_type(std::vector<T*>& out, bool include_inactive) const {
    out.clear();
    for (const Slot& s : slots_) {
        if (!s.object || (!include_inactive && !s.object->active_in_hierarchy())) continue;
        s.object->get_components<T>(out);
    }
}

template <class S>
S* World::system() const {
    const std::uint32_t key = type_key<S>();
    return key < systems_by_key_.size() ? static_cast<S*>(systems_by_key_[key]) : nullptr;
}

template <class S>
S& World::add_system(std::unique_ptr<S> system) {
    static_assert(std::is_base_of_v<System, S>);
    return static_cast<S&>(add_keyed_system(std::move(system), type_key<S>()));
}

}  // namespace eng
