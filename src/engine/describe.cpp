/*
 * Holds the table of component types by name, the index that finds a type's methods by name, and
 * the readers that turn JSON into field values. Types and methods are entered through
 * register_type and add_method; a loader then finds a type and fills its fields through
 * read_value. A reader that fails returns false after an error has gone to the FieldContext, which
 * states the form it expected.
 */
#include "engine/describe.h"

#include <algorithm>
#include <unordered_map>

#include "engine/log.h"

namespace eng {
namespace {
struct Registry {
    std::unordered_map<std::string, const TypeInfo*> by_name;
    std::vector<const TypeInfo*> all;
};
Registry& registry() {
    // Built on first use, because registrars are static objects in other source files and may run
    // before this file's own statics would be ready.
    static Registry r;
    return r;
}

// Writes to consecutive floats from out, so callers pass the first member of a vector. A bad
// element leaves the earlier ones written: [1, "a", 3] sets out[0] and then fails. read_member
// parses into a temporary, so the field itself keeps its old value.
bool read_floats(const Json& j, float* out, std::size_t min_n, std::size_t max_n, FieldContext& ctx,
                 const char* expected) {
    if (!j.is_array() || j.size() < min_n || j.size() > max_n) {
        ctx.error(expected);
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.error(expected);
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

const TypeInfo* find_type(std::string_view name) {
    auto& r = registry();
    auto it = r.by_name.find(std::string(name));
    return it == r.by_name.end() ? nullptr : it->second;
}

void register_type(TypeInfo& info) {
    auto& r = registry();
    // The first type under a name stays. The registry keeps a pointer to it, so info must live as
    // long as the registry does.
    if (r.by_name.count(info.name)) return;
    r.by_name[info.name] = &info;
    r.all.push_back(&info);
}

const std::vector<const TypeInfo*>& all_types() { return registry().all; }

std::uint32_t detail::next_type_key() {
    // Keys count up from 0 without gaps, which keeps a vector indexed by them small.
    static std::uint32_t next = 0;
    return next++;
}

void TypeInfo::add_method(const MethodEntry& m) {
    for (auto& existing : methods)
        if (existing.name == m.name) {
            // The name and position stay the same, so the slot index remains right without a
            // rebuild. The later description wins, so a class has to call base() before it
            // describes its own version.
            existing = m;  // a derived class replaces its base's method
            return;
        }
    methods.push_back(m);
    method_bits |= method_bit(m.name);
    index_methods();
}

void TypeInfo::index_methods() {
    // The size is a power of two, so slot_mask_ can wrap an index, and at least twice the method
    // count, so probing always meets an empty slot. Five methods get 16 slots and a mask of 15.
    std::size_t size = 4;
    while (size < methods.size() * 2) size *= 2;
    method_slots_.assign(size, 0);
    slot_mask_ = static_cast<std::uint32_t>(size - 1);
    for (std::size_t k = 0; k < methods.size(); ++k) {
        std::uint32_t i = slot_of(methods[k].name);
        while (method_slots_[i] != 0) i = (i + 1) & slot_mask_;
        // Slots hold the method's index plus one, since 0 marks an empty slot.
        method_slots_[i] = static_cast<std::uint16_t>(k + 1);
    }
}

void CastCache::learn(std::uint32_t key, std::int32_t offset) {
    // Keys skipped by the growth are marked unknown: learning key 5 in an empty cache fills 0 to 4
    // that way.
    if (key >= offsets_.size()) offsets_.resize(key + 1, unknown);
    offsets_[key] = offset;
}

bool AssetId::parse(std::string_view text, AssetId& out) {
    // Splits at the first colon, so "prefab:a/b" gives kind "prefab" and path "a/b". An empty kind
    // or path fails, as does ".." anywhere, even inside a name like "a..b"; out is untouched on
    // failure.
    auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return false;
    std::string_view path = text.substr(colon + 1);
    // Asset paths stay inside the asset folder.
    if (path.front() == '/' || path.find("..") != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return false;
    out.kind = text.substr(0, colon);
    out.path = path;
    return true;
}

bool read_value(const Json& j, bool& out, FieldContext& ctx) {
    if (!j.is_boolean()) {
        ctx.error("true or false");
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool read_value(const Json& j, int& out, FieldContext& ctx) {
    // A number written as 3.0 is stored as floating point and refused here, while the float and
    // double readers accept whole numbers too.
    if (!j.is_number_integer()) {
        ctx.error("an integer");
        return false;
    }
    // Read wide first, so that 2147483648 is reported instead of wrapping to a negative int.
    long long v = j.get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) {
        ctx.error("an integer in 32-bit range");
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool read_value(const Json& j, float& out, FieldContext& ctx) {
    if (!j.is_number()) {
        ctx.error("a number");
        return false;
    }
    out = j.get<float>();
    return true;
}

bool read_value(const Json& j, double& out, FieldContext& ctx) {
    if (!j.is_number()) {
        ctx.error("a number");
        return false;
    }
    out = j.get<double>();
    return true;
}

bool read_value(const Json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) {
        ctx.error("a string");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool read_value(const Json& j, Vec2& out, FieldContext& ctx) {
    return read_floats(j, &out.x, 2, 2, ctx, "an array of 2 numbers");
}
bool read_value(const Json& j, Vec3& out, FieldContext& ctx) {
    return read_floats(j, &out.x, 3, 3, ctx, "an array of 3 numbers");
}
bool read_value(const Json& j, Vec4& out, FieldContext& ctx) {
    return read_floats(j, &out.x, 4, 4, ctx, "an array of 4 numbers");
}
bool read_value(const Json& j, Color& out, FieldContext& ctx) {
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
    float c[4] = {0, 0, 0, 1};
    if (!read_floats(j, c, 3, 4, ctx, "a colour: an array of 3 or 4 numbers")) return false;
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}
bool read_value(const Json& j, Quat& out, FieldContext& ctx) {
    Vec3 e;
    if (!read_floats(j, &e.x, 3, 3, ctx, "Euler angles: an array of 3 numbers")) return false;
    out = euler(e);
    return true;
}

bool read_value(const Json& j, ObjectId& out, FieldContext& ctx) {
    // Cleared first, so null and an empty string both succeed as "no object".
    out = {};
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.error("an object path like \"#/Name/Child\" or null");
        return false;
    }
    const std::string& s = j.get_ref<const std::string&>();
    if (s.empty()) return true;
    return ctx.resolve_object(s, out);
}

bool read_value(const Json& j, AssetId& out, FieldContext& ctx) {
    out = {};
    if (j.is_null()) return true;
    if (!j.is_string()) {
        ctx.error("an asset id like \"kind:path\" or null");
        return false;
    }
    const std::string& s = j.get_ref<const std::string&>();
    if (s.empty()) return true;
    if (!AssetId::parse(s, out)) {
        ctx.error("an asset id like \"kind:path\" inside the asset folder");
        return false;
    }
    return true;
}

bool read_value(const Json& j, PrefabRef& out, FieldContext& ctx) {
    out.reset();
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) return true;
    if (!j.is_string()) {
        ctx.error("a prefab id like \"prefab:path\" or null");
        return false;
    }
    return ctx.resolve_prefab(j.get_ref<const std::string&>(), out);
}

}  // namespace eng

namespace eng {
// The typed Ref reader passes pick to fetch its component, so this part needs no template.
bool read_component_ref(const Json& j, ComponentId& out, FieldContext& ctx, Component* (*pick)(GameObject&),
                        const char* type_name) {
    out = {};
    ObjectId oid;
    if (!read_value(j, oid, ctx)) return false;
    if (!oid) return true;  // null, or only being validated
    GameObject* o = resolve(oid);
    Component* c = o ? pick(*o) : nullptr;
    // An object that no longer resolves and one without the component end in the same error, with
    // out left empty.
    if (!c) {
        ctx.error(std::string("an object with a component of type ") + type_name);
        return false;
    }
    out = c->id();
    return true;
}
}  // namespace eng
