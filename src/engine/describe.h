// The per-class describe table: each component class lists its data fields
// (for the scene loader) and its methods callable by name (messages, buttons,
// animation events, invoke) exactly once:
//   void Gun::describe(Describe<Gun>& d) {
//       d.field("FireRate", &Gun::FireRate);
//       d.method("Shoot", &Gun::Shoot);
//   }
//   MM_COMPONENT(Gun)
#pragma once
#include <array>
#include <typeinfo>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_info.h"

namespace eng {

// What a field reader needs from the loader: error reporting with the JSON
// path, and resolution of object paths and asset ids.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void error(std::string_view expected) = 0;
    virtual void push(std::string_view key) = 0;
    virtual void push(std::size_t index) = 0;
    virtual void pop() = 0;
    // "#/A/B" inside the same file. False (with an error reported) when dangling.
    virtual bool resolve_object(std::string_view path, ObjectId& out) = 0;
    virtual bool resolve_prefab(std::string_view id, PrefabRef& out) = 0;
};

// A plain struct can describe its fields too and then be used as a field type.
template <class S>
class DescribeStruct;
template <class T>
class Describe;

// ---- field readers ----
bool read_value(const Json& j, bool& out, FieldContext& ctx);
bool read_value(const Json& j, int& out, FieldContext& ctx);
bool read_value(const Json& j, float& out, FieldContext& ctx);
bool read_value(const Json& j, double& out, FieldContext& ctx);
bool read_value(const Json& j, std::string& out, FieldContext& ctx);
bool read_value(const Json& j, Vec2& out, FieldContext& ctx);
bool read_value(const Json& j, Vec3& out, FieldContext& ctx);
bool read_value(const Json& j, Vec4& out, FieldContext& ctx);
bool read_value(const Json& j, Color& out, FieldContext& ctx);
bool read_value(const Json& j, Quat& out, FieldContext& ctx);  // Euler degrees
bool read_value(const Json& j, ObjectId& out, FieldContext& ctx);
bool read_value(const Json& j, AssetId& out, FieldContext& ctx);
bool read_value(const Json& j, PrefabRef& out, FieldContext& ctx);
bool read_component_ref(const Json& j, ComponentId& out, FieldContext& ctx,
                        Component* (*pick)(GameObject&), const char* type_name);

inline bool read_value(const Json& j, ObjectRef& out, FieldContext& ctx) {
    ObjectId id;
    if (!read_value(j, id, ctx)) return false;
    out = ObjectRef::from_id(id);
    return true;
}

template <class T>
bool read_value(const Json& j, Ref<T>& out, FieldContext& ctx) requires(!std::is_same_v<T, GameObject>) {
    ComponentId id;
    auto pick = [](GameObject& o) -> Component* { return o.get_component<T>(); };
    if (!read_component_ref(j, id, ctx, pick, typeid(T).name())) return false;
    out = Ref<T>::from_id(id);
    return true;
}

template <class E>
bool read_value(const Json& j, E& out, FieldContext& ctx) requires std::is_enum_v<E> {
    if (!j.is_number_integer()) {
        ctx.error("an integer (enumeration value)");
        return false;
    }
    out = static_cast<E>(j.get<int>());
    return true;
}

template <class S>
concept DescribedStruct = requires(DescribeStruct<S>& d) { S::describe(d); };

template <class S>
bool read_value(const Json& j, S& out, FieldContext& ctx) requires DescribedStruct<S>;

template <class T>
bool read_value(const Json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) {
        ctx.error("an array");
        return false;
    }
    out.clear();
    out.resize(j.size());
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ctx.push(i);
        T value{};
        if (read_value(j[i], value, ctx)) out[i] = std::move(value);
        else ok = false;
        ctx.pop();
    }
    return ok;
}

template <class Owner, class M>
bool read_member(Owner& self, const Json& value, FieldContext& ctx, const void* member) {
    M Owner::*ptr;
    std::memcpy(&ptr, member, sizeof ptr);
    M parsed{};
    if (!read_value(value, parsed, ctx)) return false;
    self.*ptr = std::move(parsed);
    return true;
}

template <class S>
class DescribeStruct {
public:
    struct Entry {
        std::string name;
        bool (*read)(S&, const Json&, FieldContext&, const void*);
        std::array<unsigned char, 16> member{};
    };
    template <class M>
    void field(const char* name, M S::*ptr) {
        Entry e{name, &read_member<S, M>, {}};
        static_assert(sizeof ptr <= 16);
        std::memcpy(e.member.data(), &ptr, sizeof ptr);
        entries.push_back(std::move(e));
    }
    std::vector<Entry> entries;
};

template <class S>
bool read_value(const Json& j, S& out, FieldContext& ctx) requires DescribedStruct<S> {
    static const DescribeStruct<S> table = [] {
        DescribeStruct<S> d;
        S::describe(d);
        return d;
    }();
    if (!j.is_object()) {
        ctx.error("an object");
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const typename DescribeStruct<S>::Entry* entry = nullptr;
        for (const auto& e : table.entries)
            if (e.name == it.key()) entry = &e;
        ctx.push(it.key());
        if (!entry) {
            ctx.error("a known field");
            ok = false;
        } else if (!entry->read(out, it.value(), ctx, entry->member.data())) {
            ok = false;
        }
        ctx.pop();
    }
    return ok;
}

// ---- argument conversion for calls by name ----
namespace detail {

template <class P>
std::optional<P> convert_arg(const Arg& a) {
    using K = Arg::Kind;
    if constexpr (std::is_same_v<P, Arg>) {
        return a;
    } else if constexpr (std::is_same_v<P, bool>) {
        if (a.kind == K::boolean) return a.b;
    } else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) {
        if (a.kind == K::integer) return static_cast<P>(a.i);
        if (a.kind == K::real) return static_cast<P>(static_cast<long long>(a.f));
    } else if constexpr (std::is_floating_point_v<P>) {
        if (a.kind == K::real) return static_cast<P>(a.f);
        if (a.kind == K::integer) return static_cast<P>(a.i);
    } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
        if (a.kind == K::string) return P(a.s);
    } else if constexpr (std::is_same_v<P, Vec3>) {
        if (a.kind == K::vector) return a.v;
    } else if constexpr (std::is_same_v<P, ObjectRef>) {
        if (a.kind == K::object) return ObjectRef::from_id(a.object);
        if (a.kind == K::none) return ObjectRef();
    } else if constexpr (requires { typename P::Id; } && std::is_same_v<typename P::Id, ComponentId>) {
        using T = std::remove_pointer_t<decltype(std::declval<P>().get())>;
        if (a.kind == K::component) {
            if (Component* c = resolve(a.component))
                if (component_cast<T>(c)) return P::from_id(a.component);
            return P();
        }
        if (a.kind == K::none) return P();
    } else {
        static_assert(sizeof(P) == 0, "unsupported parameter type for a method callable by name");
    }
    return std::nullopt;
}

void report_bad_arg(const Component& self, const MethodEntry& m, const Arg& a);
void start_returned_routine(Component& self, Routine routine);

template <class T, class F>
struct MethodTraits;
template <class T, class C, class R, class... P>
struct MethodTraits<T, R (C::*)(P...)> {
    using Ret = R;
    static constexpr std::size_t arity = sizeof...(P);
    using Params = std::tuple<std::decay_t<P>...>;
};
template <class T, class C, class R, class... P>
struct MethodTraits<T, R (C::*)(P...) const> : MethodTraits<T, R (C::*)(P...)> {};

// Calls `call(self, args...)` with the message's argument converted to the method's
// parameter, if it takes one; false when the argument does not convert.
template <class T, class F, class Call>
bool call_with(Component& base, const Arg& a, Call&& call) {
    T& self = static_cast<T&>(base);
    using Tr = MethodTraits<T, F>;
    auto finish = [&](auto&& invoke) {
        if constexpr (std::is_same_v<typename Tr::Ret, Routine>) start_returned_routine(self, invoke());
        else invoke();
    };
    if constexpr (Tr::arity == 0) {
        finish([&]() -> decltype(auto) { return call(self); });
        return true;
    } else {
        static_assert(Tr::arity == 1, "methods callable by name take at most one argument");
        using P0 = std::tuple_element_t<0, typename Tr::Params>;
        std::optional<P0> v = convert_arg<P0>(a);
        if (!v) return false;
        finish([&]() -> decltype(auto) { return call(self, *v); });
        return true;
    }
}

// The method pointer kept in the entry's bytes: an indirect call through it.
template <class T, class F>
bool call_method(Component& base, const Arg& a, const void* fn) {
    F f;
    std::memcpy(&f, fn, sizeof f);
    return call_with<T, F>(base, a, [f](T& self, auto&&... p) -> decltype(auto) { return (self.*f)(p...); });
}

// The method pointer a template argument: one thunk per method, which calls it directly.
template <class T, auto Fn>
bool call_fixed(Component& base, const Arg& a, const void*) {
    return call_with<T, decltype(Fn)>(base, a, [](T& self, auto&&... p) -> decltype(auto) { return (self.*Fn)(p...); });
}

template <class T>
concept HasOwnDescribe = requires(Describe<T>& d) { T::describe(d); };

}  // namespace detail

template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    void field(const char* name, M C::*ptr) {
        static_assert(std::is_base_of_v<C, T>);
        FieldEntry e;
        e.name = name;
        e.read = [](Component& self, const Json& v, FieldContext& ctx, const void* member) {
            return read_member<C, M>(static_cast<T&>(self), v, ctx, member);
        };
        if constexpr (std::is_copy_assignable_v<M>)
            e.copy = [](Component& to, const Component& from, const void* member) {
                M C::*p;
                std::memcpy(&p, member, sizeof p);
                static_cast<T&>(to).*p = static_cast<const T&>(from).*p;
            };
        static_assert(sizeof ptr <= 16);
        std::memcpy(e.member.data(), &ptr, sizeof ptr);
        info_.fields.push_back(std::move(e));
    }

    // The name is a literal or an interned constant shared with the senders:
    //   d.method<&Gun::Shoot>("Shoot");
    // A message then finds the method in constant time and calls it directly.
    template <auto Fn>
    void method(Name name) {
        static_assert(std::is_member_function_pointer_v<decltype(Fn)>);
        MethodEntry m;
        m.name = name;
        m.thunk = &detail::call_fixed<T, Fn>;
        info_.add_method(m);
    }

    // The same with the method pointer given at run time (called through the pointer).
    template <class F>
    void method(Name name, F fn) {
        static_assert(sizeof fn <= 16);
        MethodEntry m;
        m.name = name;
        m.thunk = &detail::call_method<T, F>;
        std::memcpy(m.fn.data(), &fn, sizeof fn);
        info_.add_method(m);
    }

    // Containers a reused copy keeps the storage of: a prefab pool makes a component over
    // again (destructor, default constructor), and these come back emptied, not freed, so
    // a copy that fills them again each life does so without the heap. Applies to this class
    // only: a class deriving from it names its own.
    //   d.keep_storage<&LineRenderer::positions>();
    template <auto... Members>
    void keep_storage() {
        static_assert(sizeof...(Members) > 0 && (std::is_member_object_pointer_v<decltype(Members)> && ...));
        info_.remake = [](Component& c) {
            T& t = static_cast<T&>(c);
            auto kept = std::tuple{std::move(t.*Members)...};
            t.~T();
            ::new (static_cast<void*>(&t)) T();
            std::apply([&t](auto&... k) { ((k.clear(), t.*Members = std::move(k)), ...); }, kept);
        };
    }

    // Takes over the fields and methods of a described base class.
    template <class B>
    void base() {
        static_assert(std::is_base_of_v<B, T>);
        const auto remake = info_.remake;  // the base's way of making a B over again is not T's
        Describe<B> d(info_);
        B::describe(d);
        info_.remake = remake;
    }

private:
    TypeInfo& info_;
};

template <class T>
TypeInfo& type_info_of() {
    static TypeInfo info = [] {
        TypeInfo ti;
        ti.name = typeid(T).name();
        ti.create = []() -> Component* { return new T(); };
        ti.remake = [](Component& c) {
            T& t = static_cast<T&>(c);
            t.~T();
            ::new (static_cast<void*>(&t)) T();
        };
        auto overrides = [](auto member, auto base_member) {
            return !std::is_same_v<decltype(member), decltype(base_member)>;
        };
        if (overrides(&T::update, &Component::update)) ti.hooks |= hook_update;
        if (overrides(&T::late_update, &Component::late_update)) ti.hooks |= hook_late_update;
        if (overrides(&T::fixed_update, &Component::fixed_update)) ti.hooks |= hook_fixed_update;
        if (overrides(&T::start, &Component::start)) ti.hooks |= hook_start;
        if (overrides(&T::on_collision_enter, &Component::on_collision_enter) ||
            overrides(&T::on_collision_exit, &Component::on_collision_exit))
            ti.hooks |= hook_collision;
        if (overrides(&T::on_trigger_enter, &Component::on_trigger_enter) ||
            overrides(&T::on_trigger_exit, &Component::on_trigger_exit))
            ti.hooks |= hook_trigger;
        if constexpr (detail::HasOwnDescribe<T>) {
            Describe<T> d(ti);
            T::describe(d);
        }
        return ti;
    }();
    return info;
}

template <class T>
struct TypeRegistrar {
    explicit TypeRegistrar(const char* name) {
        TypeInfo& ti = type_info_of<T>();
        ti.name = name;
        register_type(ti);
    }
};

template <class T>
T& GameObject::add_component() {
    TypeInfo& ti = type_info_of<T>();
    return static_cast<T&>(*add_component(ti));
}

}  // namespace eng

#define MM_CONCAT_INNER(a, b) a##b
#define MM_CONCAT(a, b) MM_CONCAT_INNER(a, b)
// Registers a component type under its class name for data files and lookups.
#define MM_COMPONENT_NAMED(Type, NameText) \
    static const ::eng::TypeRegistrar<Type> MM_CONCAT(mm_component_registrar_, __COUNTER__){NameText};
#define MM_COMPONENT(Type) MM_COMPONENT_NAMED(Type, #Type)
