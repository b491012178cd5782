// Weak generational references to objects and components. A reference to
// something destroyed reads as none; there is no way to reach a dead object
// through it. Serials are unique for the whole run, across worlds.
#pragma once
#include <cstdint>
#include <type_traits>

namespace eng {

class GameObject;
class Component;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;  // 0: none
    explicit operator bool() const { return serial != 0; }
    friend bool operator==(ObjectId a, ObjectId b) { return a.index == b.index && a.serial == b.serial; }
};

struct ComponentId {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    friend bool operator==(ComponentId a, ComponentId b) { return a.index == b.index && a.serial == b.serial; }
};

GameObject* resolve(ObjectId id);
Component* resolve(ComponentId id);

// Ref<GameObject> or Ref<T> for a component type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { id_ = {}; }

    using Id = std::conditional_t<std::is_same_v<T, GameObject>, ObjectId, ComponentId>;
    Id id() const { return id_; }
    static Ref from_id(Id id) {
        Ref r;
        r.id_ = id;
        return r;
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    Id id_{};
};

using ObjectRef = Ref<GameObject>;

}  // namespace eng
