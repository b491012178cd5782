// GameObject and Transform: a named, tagged, layered node of a scene with an
// ordered list of children, a local pose and its components. Objects belong to
// the World; game code keeps them through ObjectRef, never by pointer.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/name.h"
#include "engine/ref.h"
#include "engine/type_info.h"

namespace eng {

class World;
struct TypeInfo;
struct PrefabPool;

class Transform {
public:
    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    Vec3 euler_angles() const;
    void set_position(Vec3 p);
    void set_rotation(Quat q);
    void set_euler_angles(Vec3 degrees);
    void set_position_and_rotation(Vec3 p, Quat q);

    // Pose relative to the parent.
    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const;
    void set_local_position(Vec3 p) { local_position_ = p; }
    void set_local_rotation(Quat q) { local_rotation_ = glm::normalize(q); }
    void set_local_euler_angles(Vec3 degrees);
    void set_local_scale(Vec3 s) { local_scale_ = s; }

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const;
    Vec3 inverse_transform_direction(Vec3 world) const;
    void translate(Vec3 delta_world);
    void rotate(Vec3 euler_degrees);  // about the local axes
    void look_at(Vec3 target, Vec3 up = Vec3(0, 1, 0));

    // Hierarchy.
    GameObject* parent() const;
    GameObject& root() const;
    int child_count() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    // A child by name, or a path of names separated by '/'.
    GameObject* find(std::string_view path) const;
    bool is_child_of(const GameObject& ancestor) const;
    int sibling_index() const;
    // keep_world: keep the world pose (the default); otherwise keep the local pose.
    void set_parent(GameObject* new_parent, bool keep_world = true);
    void detach_children();

    GameObject& game_object() const { return *owner_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    ObjectId parent_{};
    std::vector<ObjectId> children_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1.0f};
};

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void set_name(std::string_view n) { name_ = n; }
    Name tag() const { return tag_; }
    void set_tag(Name t);
    bool compare_tag(Name t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l) {
        if (l == layer_) return;
        layer_ = l;
        if (active_in_hierarchy_) ++layer_changes_;  // only active objects have physics entries
    }
    // Counts the layer changes of active objects of every world: a cache of layers made
    // under the same count is still right.
    static std::uint32_t layer_changes() { return layer_changes_; }
    bool is_static() const { return static_; }
    void set_static(bool s) { static_ = s; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool on);
    // Loader only: sets active_self on an object that has not woken yet.
    void set_active_self_unwoken(bool on) { active_self_ = on; }

    // The prefab this object is the root of a copy of ("parts/turret"), also when the copy was
    // nested in a scene or another prefab and renamed there; empty for any other object.
    const std::string& prefab_id() const { return prefab_id_; }
    // Loader only.
    void set_prefab_id(std::string_view id) { prefab_id_ = id; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    ObjectId id() const { return id_; }
    ObjectRef ref() const { return ObjectRef::from_id(id_); }
    World& world() const { return *world_; }
    int scene() const { return scene_; }  // 0 for objects that survive scene changes
    bool destroy_pending() const { return destroy_pending_; }

    // Components, in the order they were added.
    Component* add_component(const TypeInfo& type);
    template <class T>
    T& add_component();
    int component_count() const { return static_cast<int>(components_.size()); }
    Component& component_at(int i) const { return *components_[i]; }
    template <class T>
    T* get_component() const;
    template <class T>
    void get_components(std::vector<T*>& out) const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    Component* get_component(const TypeInfo& type) const;

    // Calls every component of this object that has the method (see messages.h).
    void send_message(Name method, const Arg& arg = {});
    // Some live component of this object has the method in its describe table (it would answer).
    bool answers(Name method) const;

private:
    friend class World;
    friend class Transform;
    GameObject() = default;

    static inline std::uint32_t layer_changes_ = 0;
    World* world_ = nullptr;
    ObjectId id_{};
    std::string name_;
    std::string prefab_id_;
    Name tag_{"Untagged"};
    int layer_ = 0;
    int scene_ = 0;
    bool static_ = false;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroy_pending_ = false;
    bool activating_ = false;
    PrefabPool* pool_ = nullptr;  // on the root of a pooled prefab's copy: where it goes back when destroyed
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;

    // Who answers which method, for the world's dispatch: every (method, component) pair of the
    // components' describe tables, grouped by method in component order, and an open-addressed
    // table from a method's name to its group. Made at the first message after the components
    // change; `receivers_serial_` counts the changes, so a dispatch sees one made under it.
    struct Receiver {
        Name method;
        std::uint32_t component = 0;  // index into components_
        const MethodEntry* entry = nullptr;
    };
    void index_receivers();
    // The group of `method`: [first, last) in receivers_, empty when no component answers.
    std::pair<std::uint32_t, std::uint32_t> receivers_of(Name method);
    std::vector<Receiver> receivers_;
    struct ReceiverSlot {
        std::uint32_t first = 0;  // group start + 1; 0 is empty
        std::uint32_t last = 0;   // group end
    };
    std::vector<ReceiverSlot> receiver_slots_;
    std::uint32_t receiver_mask_ = 0;
    std::uint32_t receivers_serial_ = 0;
    bool receivers_stale_ = true;
};

// ---- template definitions ----

template <class T>
T* GameObject::get_component() const {
    for (const auto& c : components_)
        if (auto* t = component_cast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::get_components(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = component_cast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (ObjectId c : transform_.children_)
        if (GameObject* child = resolve(c))
            if (T* t = child->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    get_components<T>(out);
    for (ObjectId c : transform_.children_)
        if (GameObject* child = resolve(c)) child->get_components_in_children<T>(out, include_inactive);
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent())
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::get_component() const {
    return owner_->get_component<T>();
}

inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
Ref<T>::Ref(T* target) {
    if (target) id_ = target->id();
}

template <class T>
T* Ref<T>::get() const {
    if constexpr (std::is_same_v<T, GameObject>) {
        return resolve(id_);
    } else {
        return static_cast<T*>(resolve(id_));
    }
}

}  // namespace eng
