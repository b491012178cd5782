// What the engine knows of each component class: its name, how to make one, the
// hooks it overrides, its described fields and methods, and which other types
// it can be viewed as. component_cast<T> is the cheap typed lookup every
// per-frame path uses in place of dynamic_cast.
#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/arg.h"
#include "engine/component.h"
#include "engine/name.h"

namespace eng {

using Json = nlohmann::json;
class FieldContext;

// A small number for each C++ type it is asked about, handed out in order of first use.
namespace detail {
std::uint32_t next_type_key();
}
template <class T>
std::uint32_t type_key() {
    static const std::uint32_t key = detail::next_type_key();
    return key;
}

struct FieldEntry {
    std::string name;
    bool (*read)(Component& self, const Json& value, FieldContext& ctx, const void* member);
    // Copies the field from another component of the same type; null when the field cannot be copied.
    void (*copy)(Component& to, const Component& from, const void* member) = nullptr;
    std::array<unsigned char, 16> member{};
};

using MethodThunk = bool (*)(Component& self, const Arg& arg, const void* fn);

struct MethodEntry {
    Name name;
    MethodThunk thunk = nullptr;
    alignas(void*) std::array<unsigned char, 16> fn{};
};

enum HookBits : std::uint32_t {
    hook_update = 1u << 0,
    hook_late_update = 1u << 1,
    hook_fixed_update = 1u << 2,
    hook_start = 1u << 3,
    hook_collision = 1u << 4,
    hook_trigger = 1u << 5,
};

// Whether a component type is a T, for each T asked about (by type_key): where the T
// part sits inside the object, or that there is none. Every object of one component
// type has the same layout, so one dynamic_cast per (type, T) pair answers for all.
class CastCache {
public:
    static constexpr std::int32_t unknown = INT32_MIN;
    static constexpr std::int32_t absent = INT32_MAX;
    std::int32_t offset(std::uint32_t key) const { return key < offsets_.size() ? offsets_[key] : unknown; }
    void learn(std::uint32_t key, std::int32_t offset);

private:
    std::vector<std::int32_t> offsets_;  // by type key
};

// The bit a method name sets in a type's method_bits: a type whose bits lack it has no such method.
inline std::uint64_t method_bit(Name n) { return std::uint64_t{1} << (n.id() & 63u); }

struct TypeInfo {
    std::string name;
    Component* (*create)() = nullptr;
    // Makes the component over again where it is: its destructor, then its default constructor.
    void (*remake)(Component& c) = nullptr;
    std::uint32_t hooks = 0;
    std::vector<FieldEntry> fields;
    std::vector<MethodEntry> methods;  // through add_method, which keeps the index below
    std::uint64_t method_bits = 0;     // method_bit of every method's name
    mutable CastCache casts;  // filled as lookups ask

    // Adds a method, or replaces the one of that name (a derived class's over its base's).
    void add_method(const MethodEntry& m);
    // In constant time: a bit test, then a probe of an open-addressed table by the name's id.
    const MethodEntry* find_method(Name n) const {
        if (!(method_bits & method_bit(n))) return nullptr;
        for (std::uint32_t i = slot_of(n);; i = (i + 1) & slot_mask_) {
            const std::uint16_t at = method_slots_[i];
            if (at == 0) return nullptr;
            if (methods[at - 1u].name == n) return &methods[at - 1u];
        }
    }
    const FieldEntry* find_field(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }

private:
    std::uint32_t slot_of(Name n) const { return (n.id() * 2654435761u) >> 16 & slot_mask_; }
    void index_methods();

    std::vector<std::uint16_t> method_slots_;  // index + 1 into methods; 0 is empty; at most half full
    std::uint32_t slot_mask_ = 0;
};

// Registry of component types by name, for the loader.
const TypeInfo* find_type(std::string_view name);
void register_type(TypeInfo& info);
const std::vector<const TypeInfo*>& all_types();

namespace detail {
template <class T>
std::int32_t learn_cast(const Component& c, std::uint32_t key) {
    const T* t = dynamic_cast<const T*>(&c);
    const std::int32_t offset =
        t ? static_cast<std::int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(&c))
          : CastCache::absent;
    c.type().casts.learn(key, offset);
    return offset;
}
}  // namespace detail

// The component as a T (a component class, a base of one or an interface it
// implements), or null: what dynamic_cast answers, at the cost of an array read.
template <class T>
const T* component_cast(const Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        if (!c->has_type()) return dynamic_cast<const U*>(c);  // not made by a world
        const std::uint32_t key = type_key<U>();
        std::int32_t offset = c->type().casts.offset(key);
        if (offset == CastCache::unknown) offset = detail::learn_cast<U>(*c, key);
        if (offset == CastCache::absent) return nullptr;
        return reinterpret_cast<const U*>(reinterpret_cast<const char*>(c) + offset);
    }
}

template <class T>
T* component_cast(Component* c) {
    return const_cast<T*>(component_cast<T>(static_cast<const Component*>(c)));
}

}  // namespace eng
