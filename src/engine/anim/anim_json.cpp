/*
 * Reads fields out of parsed JSON and words what is wrong with them. Scope objects push keys and
 * indices onto the context while a value is being read, so an error raised deep inside still
 * carries its full path. The first error is kept as text and later ones are counted, until report
 * turns them into one log line. The readers write `out` on success only, and those for optional
 * fields treat an absent key as success.
 */
#include "engine/anim/anim_json.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace eng::anim_json {

void ParseContext::error(std::string_view expected) {
    // Later errors only raise the count. For the first, where_ holding layers, 0, speed becomes
    // "/layers/0/speed"; an empty path becomes "/".
    if (errors_++ > 0) return;
    std::string pointer;
    for (const auto& w : where_) pointer += "/" + w;
    if (pointer.empty()) pointer = "/";
    first_ = file_ + ": " + pointer + ": expected " + std::string(expected);
}

bool ParseContext::resolve_object(std::string_view, ObjectId& out) {
    out = {};
    error("no object path (animation data refers to no objects)");
    return false;
}

bool ParseContext::resolve_prefab(std::string_view, PrefabRef& out) {
    out.reset();
    error("no prefab id (animation data refers to no prefabs)");
    return false;
}

bool ParseContext::report(std::string_view what) const {
    if (errors_ == 0) return true;
    std::string line = first_;
    // The count includes the error already in the line, so three errors read "(and 2 more)".
    if (errors_ > 1) line += " (and " + std::to_string(errors_ - 1) + " more)";
    log_error(line + "; " + std::string(what) + " refused");
    return false;
}

bool ParseContext::parse(std::string_view text, Json& out) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        // The JSON library throws on bad syntax; the exception stops here and counts as an error,
        // so failed() and report() see it.
        if (errors_++ == 0) first_ = file_ + ": not valid JSON (" + e.what() + ")";
        return false;
    }
}

bool check_object(const Json& j, std::initializer_list<std::string_view> allowed, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error("an object");
        return false;
    }
    bool ok = true;
    // The loop goes on after an unknown key, so a file with two of them counts two errors. The
    // Scope puts the offending key itself at the end of the path.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == it.key();
        if (known) continue;
        std::string list;
        for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        Scope s(ctx, it.key());
        ctx.error("one of " + list);
        ok = false;
    }
    return ok;
}

const Json* member(const Json& obj, std::string_view key) {
    // The pointer refers into `obj`, so it must not outlive it or be kept across a change to it.
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

bool read_name(const Json& obj, std::string_view key, std::string& out, FieldContext& ctx) {
    const Json* v = member(obj, key);
    if (!v) {
        // Reported before the Scope exists, so the path names the object that lacks the key; the
        // errors below name the key itself.
        ctx.error("a \"" + std::string(key) + "\" string");
        return false;
    }
    Scope s(ctx, key);
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
        ctx.error("a non-empty string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool read_string(const Json& obj, std::string_view key, std::string& out, FieldContext& ctx) {
    const Json* v = member(obj, key);
    if (!v) return true;
    Scope s(ctx, key);
    if (!v->is_string()) {
        ctx.error("a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool read_bool(const Json& obj, std::string_view key, bool& out, FieldContext& ctx) {
    const Json* v = member(obj, key);
    if (!v) return true;
    Scope s(ctx, key);
    if (!v->is_boolean()) {
        ctx.error("true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool read_number(const Json& obj, std::string_view key, float& out, double min, double max, bool min_open,
                 const char* expected, FieldContext& ctx) {
    const Json* v = member(obj, key);
    if (!v) return true;
    Scope s(ctx, key);
    if (!v->is_number()) {
        ctx.error("a number");
        return false;
    }
    double d = v->get<double>();
    // The range is tested on the double, before narrowing to float. With min 0 and min_open set, 0
    // is refused and 0.001 passes.
    bool in_range = std::isfinite(d) && (min_open ? d > min : d >= min) && d <= max;
    if (!in_range) {
        ctx.error(expected);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}


}  // namespace eng::anim_json
