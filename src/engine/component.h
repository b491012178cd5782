// Component: the unit of game behaviour, attached to a GameObject. Classes
// override only the hooks they need; the world keeps one list per hook, so a
// hook that is not overridden costs nothing per frame.
#pragma once
#include <string_view>

#include "engine/arg.h"
#include "engine/name.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
struct TypeInfo;
struct Collision;
class Collider;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Lifecycle hooks, in the order the world calls them.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void fixed_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_collision_exit(const Collision&) {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool is_active_and_enabled() const;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    bool has_type() const { return type_ != nullptr; }  // false only before a world attaches it
    ComponentId id() const { return id_; }
    bool compare_tag(std::string_view tag) const;
    template <class T>
    T* get_component() const;

    // Calls a described method of this component by name; false when it has none.
    bool call(Name method, const Arg& arg = {});

    // Routines and timed calls.
    RoutineHandle start_routine(Routine routine);
    RoutineHandle start_routine(Name method);  // a described method returning Routine
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();
    void invoke(Name method, double seconds);
    void invoke_repeating(Name method, double seconds, double interval);
    void cancel_invoke();
    void cancel_invoke(Name method);
    bool is_invoking(Name method) const;

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    ComponentId id_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_called_ = false;  // on_enable ran without a matching on_disable
    bool destroyed_ = false;
};

}  // namespace eng
