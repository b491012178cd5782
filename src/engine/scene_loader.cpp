/*
 * Turns the JSON text of scenes and prefabs into live objects in two passes. Parsing checks the
 * whole text first: structure, component types, field values and object paths. It gathers the
 * errors and refuses the file if there are any. Building then works on JSON that passed, so it
 * reads keys without testing their types again. Builder creates the objects, queues their field
 * values, applies the queue once all the objects exist, and wakes the result last. LoadContext
 * serves both passes: it tracks the JSON position for messages and resolves object paths, against
 * names while parsing and against objects while building.
 */
#include "engine/scene_loader.h"

#include <deque>
#include <map>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/text_util.h"
#include "engine/world.h"

namespace eng {
namespace {

// Limits prefabs inside prefabs, not children: build() passes depth + 1 only when it enters a
// prefab's root. At depth 16 a node becomes a plain object made from its own keys, which ends the
// recursion.
constexpr int max_prefab_depth = 16;
constexpr std::size_t max_logged_errors = 8;

// Names of a file's objects, for checking paths before anything is built.
struct NameNode {
    std::string name;
    std::vector<NameNode> children;
};

// Path segments of "#/A/B"; false when the text is not such a path.
bool split_path(std::string_view path, std::vector<std::string_view>& out) {
    out.clear();
    if (path.size() < 3 || path.substr(0, 2) != "#/") return false;
    std::string_view rest = path.substr(2);
    while (!rest.empty()) {
        auto slash = rest.find('/');
        // The segments are views into path, so they last no longer than the text behind it.
        // "#/A/B" gives "A" and "B".
        std::string_view seg = rest.substr(0, slash);
        if (seg.empty()) return false;
        out.push_back(seg);
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
        // A slash at the end leaves nothing behind it, so "#/A/" is refused here; "#/A//B" fails
        // the empty segment test above.
        if (rest.empty()) return false;
    }
    return !out.empty();
}

// The reading state for one file. The error list belongs to the caller and may be shared by
// several contexts, as in Builder, so it must outlive them all.
class LoadContext final : public FieldContext {
public:
    LoadContext(World& w, std::string file, std::vector<std::string>& errors)
        : world(w), file(std::move(file)), errors(errors) {}

    // Validation: paths are checked against names; building: against objects.
    const std::vector<NameNode>* name_roots = nullptr;
    // Filled while building. Each root is listed under the name that this file's paths use: in a
    // scene the instance's name, in a prefab the prefab's own root name, even if the instance is
    // renamed.
    std::vector<std::pair<std::string, GameObject*>> object_roots;
    World& world;
    std::string file;
    std::vector<std::string>& errors;
    // The keys and indexes that lead to the value being read. Each push needs its pop, or later
    // messages point to the wrong place; Scope pairs them.
    std::vector<std::string> where;
    // How many check_object calls are open at the moment.
    int depth = 0;

    std::string pointer() const {
        std::string p;
        // The steps "objects", "0", "layer" give "/objects/0/layer".
        for (const auto& w : where) p += "/" + w;
        return p.empty() ? "/" : p;
    }
    void error(std::string_view expected) override {
        errors.push_back(file + ": " + pointer() + ": expected " + std::string(expected));
    }
    void push(std::string_view key) override { where.emplace_back(key); }
    void push(std::size_t index) override { where.push_back(std::to_string(index)); }
    void pop() override { where.pop_back(); }

    bool resolve_object(std::string_view path, ObjectId& out) override {
        // Cleared first, so a failed path leaves no old id behind. While validating it stays empty
        // even on success, since no objects exist yet.
        out = {};
        std::vector<std::string_view> segs;
        if (!split_path(path, segs)) {
            error("an object path like \"#/Name/Child\"");
            return false;
        }
        if (name_roots) {
            const std::vector<NameNode>* level = name_roots;
            for (std::string_view seg : segs) {
                const NameNode* next = nullptr;
                for (const auto& n : *level)
                    if (n.name == seg) {
                        // Among siblings of the same name the first one is taken, as in the search
                        // through object_roots below.
                        next = &n;
                        break;
                    }
                if (!next) {
                    error("a path to an object of this file; \"" + std::string(path) + "\" leads nowhere");
                    return false;
                }
                level = &next->children;
            }
            return true;
        }
        GameObject* o = nullptr;
        for (auto& [name, root] : object_roots)
            if (name == segs[0]) {
                o = root;
                break;
            }
        // Only the root comes from the list; the rest is searched one segment at a time below it.
        // A missing step makes o null, which ends the loop and leads to the error.
        for (std::size_t i = 1; o && i < segs.size(); ++i) o = o->transform().find(segs[i]);
        if (!o) {
            error("a path to an object of this file; \"" + std::string(path) + "\" leads nowhere");
            return false;
        }
        out = o->id();
        return true;
    }

    bool resolve_prefab(std::string_view id, PrefabRef& out) override {
        AssetId a;
        if (!AssetId::parse(id, a) || a.kind != "prefab") {
            error("a prefab id like \"prefab:path\"");
            return false;
        }
        // The prefab is loaded even when a file is only being checked, so a file that names a
        // broken prefab is refused itself.
        out = world.load_prefab(a.path);
        if (!out) {
            error("a prefab that loads; \"" + std::string(id) + "\" does not");
            return false;
        }
        return true;
    }
};

// Keeps one step on the context's path for the length of a block, so an early return or continue
// cannot leave it there.
struct Scope {
    LoadContext& ctx;
    Scope(LoadContext& c, std::string_view key) : ctx(c) { ctx.push(key); }
    Scope(LoadContext& c, std::size_t index) : ctx(c) { ctx.push(index); }
    ~Scope() { ctx.pop(); }
};

// A key outside this set is an error, so a misspelt one refuses the file instead of being ignored.
// A key that build() learns to read must be added here too.
const std::set<std::string>& object_keys() {
    static const std::set<std::string> keys = {"name",  "tag",        "layer",    "active",   "static",
                                               "position", "rotation", "scale",    "components", "children",
                                               "prefab", "overrides"};
    return keys;
}

// Null both when the node names no prefab and when the prefab was refused; in the second case an
// error has been recorded.
PrefabRef nested_prefab(LoadContext& ctx, const Json& node) {
    if (!node.contains("prefab")) return nullptr;
    Scope s(ctx, "prefab");
    PrefabRef p;
    if (!node["prefab"].is_string()) {
        ctx.error("a prefab id like \"prefab:path\"");
        return nullptr;
    }
    ctx.resolve_prefab(node["prefab"].get<std::string>(), p);
    return p;
}

// The node's own name comes first, then the prefab root's, then "GameObject". Checking and
// building both ask here, so a scene root goes by the same name in both passes.
std::string node_name(const Json& node, const PrefabRef& prefab) {
    if (node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    if (prefab && prefab->root.contains("name") && prefab->root["name"].is_string())
        return prefab->root["name"].get<std::string>();
    return "GameObject";
}

void name_tree(World& w, const Json& node, const PrefabRef& prefab, NameNode& out);

// Works on nodes that have not been checked yet, so values of the wrong type are skipped in
// silence and left for check_object to report.
void name_children(World& w, const Json& node, NameNode& out) {
    if (!node.contains("children") || !node["children"].is_array()) return;
    for (const auto& child : node["children"]) {
        if (!child.is_object()) continue;
        PrefabRef p;  // nested prefabs were validated before their names are needed
        if (child.contains("prefab") && child["prefab"].is_string()) {
            AssetId a;
            if (AssetId::parse(child["prefab"].get<std::string>(), a)) p = w.load_prefab(a.path);
        }
        out.children.emplace_back();
        // The reference to back() stays valid through the call, because the recursion adds to that
        // node's own children and not to out.children.
        name_tree(w, child, p, out.children.back());
    }
}

// For a prefab instance the prefab's children are listed before the node's own, which is the order
// in which build() creates them.
void name_tree(World& w, const Json& node, const PrefabRef& prefab, NameNode& out) {
    out.name = node_name(node, prefab);
    if (prefab) name_children(w, prefab->root, out);
    name_children(w, node, out);
}

// Structural check of one object node and its children (fields are checked by read).
void check_object(LoadContext& ctx, const Json& node, std::map<const TypeInfo*, std::unique_ptr<Component>>& scratch);

// Tests the values by reading them into a throwaway component, through the same read function that
// building uses, so both passes accept the same forms. One component per type serves the whole
// file; what it holds between calls is left over from earlier nodes and means nothing.
void check_fields(LoadContext& ctx, const TypeInfo& type, const Json& fields,
                  std::map<const TypeInfo*, std::unique_ptr<Component>>& scratch) {
    if (!fields.is_object()) {
        ctx.error("an object of field values");
        return;
    }
    auto& instance = scratch[&type];
    if (!instance) instance.reset(type.create());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        Scope s(ctx, it.key());
        const FieldEntry* f = type.find_field(it.key());
        if (!f) {
            ctx.error("a field of " + type.name);
            continue;
        }
        f->read(*instance, it.value(), ctx, f->member.data());
    }
}

void check_components(LoadContext& ctx, const Json& comps,
                      std::map<const TypeInfo*, std::unique_ptr<Component>>& scratch) {
    if (!comps.is_array()) {
        ctx.error("an array of components");
        return;
    }
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Scope s(ctx, i);
        const Json& c = comps[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.error("a component object with a \"type\" string");
            continue;
        }
        // Unknown keys are reported but do not end the check of this component, so its type and
        // fields are still looked at.
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
                Scope k(ctx, it.key());
                ctx.error("one of \"type\", \"enabled\", \"fields\"");
            }
        const TypeInfo* type = find_type(c["type"].get<std::string>());
        if (!type) {
            Scope k(ctx, "type");
            ctx.error("a known component type; \"" + c["type"].get<std::string>() + "\" is not one");
            // Without a TypeInfo the fields cannot be checked. The loop goes on with the next
            // component, so that one load reports as many errors as it can.
            continue;
        }
        if (c.contains("enabled") && !c["enabled"].is_boolean()) {
            Scope k(ctx, "enabled");
            ctx.error("true or false");
        }
        if (c.contains("fields")) {
            Scope k(ctx, "fields");
            check_fields(ctx, *type, c["fields"], scratch);
        }
    }
}

// The vector read here is thrown away; only the errors that read_value records matter.
// apply_transform reads the value again when the object is built.
void check_vec(LoadContext& ctx, const Json& node, const char* key) {
    if (!node.contains(key)) return;
    Scope s(ctx, key);
    Vec3 v;
    read_value(node[key], v, ctx);
}

void check_object(LoadContext& ctx, const Json& node, std::map<const TypeInfo*, std::unique_ptr<Component>>& scratch) {
    if (!node.is_object()) {
        ctx.error("an object");
        return;
    }
    // The outermost object counts as 1, so a node at depth 65 is refused and its children are not
    // visited. Each way out after this point has to take the count back.
    if (++ctx.depth > 64) {
        ctx.error("a hierarchy less than 64 levels deep");
        --ctx.depth;
        return;
    }
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!object_keys().count(it.key())) {
            Scope s(ctx, it.key());
            ctx.error("a known object key (name, tag, layer, active, static, position, rotation, scale, components, "
                      "children, prefab, overrides)");
        }
    for (const char* key : {"name", "tag"})
        if (node.contains(key) && !node[key].is_string()) {
            Scope s(ctx, key);
            ctx.error("a string");
        }
    for (const char* key : {"active", "static"})
        if (node.contains(key) && !node[key].is_boolean()) {
            Scope s(ctx, key);
            ctx.error("true or false");
        }
    if (node.contains("layer")) {
        Scope s(ctx, "layer");
        const Json& l = node["layer"];
        // The number is compared as long long, so a very large one is refused instead of being cut
        // down to an int that happens to fit. A name must be in the layer table, which has to be
        // loaded before the file is checked.
        bool ok = (l.is_number_integer() && l.get<long long>() >= 0 && l.get<long long>() < layer_count) ||
                  (l.is_string() && layer_from_name(l.get<std::string>()) >= 0);
        if (!ok) ctx.error("a layer number 0..31 or a layer name from the layer table");
    }
    check_vec(ctx, node, "position");
    check_vec(ctx, node, "rotation");
    check_vec(ctx, node, "scale");
    // Resolved before the overrides, which are checked against its objects. If it failed, an
    // "overrides" key is reported as well.
    PrefabRef prefab = nested_prefab(ctx, node);
    if (node.contains("components")) {
        Scope s(ctx, "components");
        check_components(ctx, node["components"], scratch);
    }
    if (node.contains("overrides")) {
        Scope s(ctx, "overrides");
        const Json& ov = node["overrides"];
        if (!prefab || !ov.is_object()) {
            ctx.error("\"overrides\" only on a prefab instance, as an object of relative paths");
        } else {
            NameNode tree;
            // Built from the prefab alone, so an override is checked against the prefab's objects
            // and not against children that the instance adds.
            name_tree(ctx.world, prefab->root, nullptr, tree);
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                Scope p(ctx, it.key());
                // Find the object the override is for, by relative path from the instance root.
                const NameNode* target = &tree;
                std::string rel = it.key();
                std::stringstream ss(rel);
                std::string seg;
                // Walks down one name at a time: "A/B" goes from the root to A and then to B. The
                // key "" yields no segment and leaves target at the root. A name that is not found
                // sets target to null and ends the walk.
                while (target && std::getline(ss, seg, '/')) {
                    if (seg.empty()) continue;
                    const NameNode* next = nullptr;
                    for (const auto& c : target->children)
                        if (c.name == seg) next = &c;
                    target = next;
                }
                if (!target) {
                    ctx.error("a path inside the prefab (\"\" for its root)");
                    continue;
                }
                if (!it.value().is_object()) {
                    ctx.error("an object of component types to field values");
                    continue;
                }
                for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
                    Scope t(ctx, ct.key());
                    // Only the type is checked here, not whether the target has such a component;
                    // build() finds that out.
                    const TypeInfo* type = find_type(ct.key());
                    if (!type) {
                        ctx.error("a known component type");
                        continue;
                    }
                    check_fields(ctx, *type, ct.value(), scratch);
                }
            }
        }
    }
    if (node.contains("children")) {
        Scope s(ctx, "children");
        const Json& ch = node["children"];
        if (!ch.is_array()) ctx.error("an array of objects");
        else
            for (std::size_t i = 0; i < ch.size(); ++i) {
                Scope c(ctx, i);
                check_object(ctx, ch[i], scratch);
            }
    }
    --ctx.depth;
}

// Decides whether a file is accepted: true only if no error was gathered. With 11 errors it logs
// the first 8, then a line for the 3 others, then the refusal.
bool report(const std::vector<std::string>& errors, std::string_view what) {
    if (errors.empty()) return true;
    for (std::size_t i = 0; i < errors.size() && i < max_logged_errors; ++i) log_error(errors[i]);
    if (errors.size() > max_logged_errors)
        log_error(std::to_string(errors.size() - max_logged_errors) + " more errors in " + std::string(what));
    log_error("refused " + std::string(what));
    return false;
}

bool parse_json(std::string_view text, const std::string& file, Json& out, std::vector<std::string>& errors) {
    // A syntax error becomes an entry in the list like any other, so callers need no handler of
    // their own and report() refuses the file.
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        errors.push_back(file + ": not valid JSON (" + e.what() + ")");
        return false;
    }
}

// Keys that are absent keep the defaults of RenderSettings. A bad value is recorded in ctx, and
// that is what refuses the scene; the return value only tells whether j was an object.
bool read_render_settings(LoadContext& ctx, const Json& j, RenderSettings& out) {
    if (!j.is_object()) {
        ctx.error("an object");
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        Scope s(ctx, it.key());
        const std::string& k = it.key();
        if (k == "sky") read_value(it.value(), out.sky, ctx);
        else if (k == "sky_rotation") read_value(it.value(), out.sky_rotation, ctx);
        else if (k == "ambient") read_value(it.value(), out.ambient, ctx);
        else if (k == "fog") read_value(it.value(), out.fog, ctx);
        else if (k == "fog_color") read_value(it.value(), out.fog_color, ctx);
        else if (k == "fog_density") read_value(it.value(), out.fog_density, ctx);
        else ctx.error("one of sky, sky_rotation, ambient, fog, fog_color, fog_density");
    }
    return true;
}

// ---------------------------------------------------------------- building

struct PendingFields {
    // The component to fill, the JSON object with its values, and the context of the file that
    // wrote them. All three are plain pointers, so the scene or prefab JSON must stay alive until
    // apply_fields() has run.
    Component* component;
    const Json* fields;
    LoadContext* ctx;
};

struct Builder {
    World& world;
    // A deque, because build() and the pending entries hold references and pointers to contexts
    // while nested prefabs add more; a vector would move them as it grew.
    std::deque<LoadContext> contexts;
    // Shared by all the contexts above, which hold a reference to it, so a Builder must stay where
    // it was made.
    std::vector<std::string> errors;
    std::vector<PendingFields> pending;

    LoadContext& new_context(const std::string& file) { return contexts.emplace_back(world, file, errors); }

    // The values passed check_vec when the file was parsed, so errors go to a list that is
    // dropped. A key that is absent leaves that part of the transform as it was.
    void apply_transform(GameObject& o, const Json& node) {
        std::vector<std::string> ignored;
        LoadContext quiet(world, "", ignored);
        Vec3 v;
        if (node.contains("position") && read_value(node["position"], v, quiet)) o.transform().set_local_position(v);
        if (node.contains("rotation") && read_value(node["rotation"], v, quiet)) o.transform().set_local_euler_angles(v);
        if (node.contains("scale") && read_value(node["scale"], v, quiet)) o.transform().set_local_scale(v);
    }

    // Sets only what the node mentions. On a prefab instance it runs after the prefab's own
    // properties, so the instance's keys win and the others keep the prefab's values. The types
    // are not tested again: the node must have passed check_object.
    void apply_properties(GameObject& o, const Json& node) {
        if (node.contains("name")) o.set_name(node["name"].get<std::string>());
        if (node.contains("tag")) o.set_tag(Name(node["tag"].get<std::string>()));
        if (node.contains("layer")) {
            const Json& l = node["layer"];
            o.set_layer(l.is_string() ? layer_from_name(l.get<std::string>()) : l.get<int>());
        }
        if (node.contains("static")) o.set_static(node["static"].get<bool>());
        if (node.contains("active")) o.set_active_self_unwoken(node["active"].get<bool>());
        apply_transform(o, node);
    }

    // Creates the object for one node with everything below it, but only queues the field values.
    // A prefab instance is made by building the prefab's root first, then putting the node's own
    // properties, components, children and overrides on top. A null parent makes a root object.
    GameObject& build(const Json& node, GameObject* parent, LoadContext& ctx, int depth) {
        PrefabRef prefab;
        if (node.contains("prefab")) {
            AssetId a;
            AssetId::parse(node["prefab"].get<std::string>(), a);
            prefab = world.load_prefab(a.path);
        }
        if (prefab && depth < max_prefab_depth) {
            // The prefab's fields get a context of their own, so their object paths start at the
            // prefab's root and messages name the prefab's file.
            LoadContext& inner = new_context(prefab->file);
            GameObject& root = build(prefab->root, parent, inner, depth + 1);
            root.set_prefab_id(prefab->id);
            // Registered under the prefab's own name, before apply_properties may rename the
            // object. With a prefab root "A" placed as "B", the prefab's fields still say "#/A"
            // while the scene says "#/B".
            inner.object_roots.emplace_back(node_name(prefab->root, nullptr), &root);
            apply_properties(root, node);
            add_components(node, root, ctx);
            add_children(node, root, ctx, depth);
            if (node.contains("overrides"))
                for (auto it = node["overrides"].begin(); it != node["overrides"].end(); ++it) {
                    GameObject* target = it.key().empty() ? &root : root.transform().find(it.key());
                    if (!target) continue;
                    for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
                        const TypeInfo* type = find_type(ct.key());
                        // The type may be known while this object has no such component. That is
                        // logged and skipped, and the rest is still built.
                        Component* c = type ? target->get_component(*type) : nullptr;
                        if (!c) {
                            log_error(ctx.file + ": override for " + ct.key() + " on \"" + it.key() +
                                      "\", which has no such component");
                            continue;
                        }
                        // Passes ctx and not inner, because object paths in an override belong to
                        // the file that wrote it. It is queued behind the prefab's own fields and
                        // so applied later: a prefab value of 3 with an override of 5 ends as 5.
                        pending.push_back({c, &ct.value(), &ctx});
                    }
                }
            return root;
        }
        GameObject& o = world.create_dormant(node_name(node, nullptr), parent);
        apply_properties(o, node);
        add_components(node, o, ctx);
        add_children(node, o, ctx, depth);
        return o;
    }

    // On a prefab instance these components are added to those the prefab brought; changing an
    // existing one is the task of "overrides". The type is used without a null test, since
    // check_components refuses unknown ones.
    void add_components(const Json& node, GameObject& o, LoadContext& ctx) {
        if (!node.contains("components")) return;
        for (const auto& c : node["components"]) {
            const TypeInfo* type = find_type(c["type"].get<std::string>());
            Component* comp = o.add_component(*type);
            if (c.contains("enabled")) comp->set_enabled(c["enabled"].get<bool>());
            if (c.contains("fields")) pending.push_back({comp, &c["fields"], &ctx});
        }
    }

    void add_children(const Json& node, GameObject& o, LoadContext& ctx, int depth) {
        if (!node.contains("children")) return;
        // The depth is passed on unchanged, because it counts prefabs and not levels of children.
        for (const auto& child : node["children"]) build(child, &o, ctx, depth);
    }

    // Has to wait until the whole tree is built and the roots are registered, because a field may
    // name an object that comes later in the file. The queue is read in order, so where two
    // entries set the same field the later one stays.
    void apply_fields() {
        for (const auto& p : pending) {
            const TypeInfo& type = p.component->type();
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                const FieldEntry* f = type.find_field(it.key());
                if (!f) continue;
                // The place in the file is no longer known here, so messages give the component
                // type and the field instead, as "/Type/field".
                p.ctx->where = {type.name, it.key()};
                f->read(*p.component, it.value(), *p.ctx, f->member.data());
            }
        }
        // Errors at this stage are logged without refusing anything: the objects exist already and
        // are kept.
        for (const auto& e : errors) log_error(e);
    }
};

// A generated file names the script that wrote it in a top-level "generated_by".
// It is a note for people: checked to be a string, then dropped before the file is read.
void drop_generated_by(LoadContext& ctx, Json& root) {
    // A root that is not an object is left alone, for the caller to report.
    if (!root.is_object() || !root.contains("generated_by")) return;
    if (!root["generated_by"].is_string()) {
        Scope s(ctx, "generated_by");
        ctx.error("a string naming the script that wrote the file");
    }
    // Left in place, the key would be reported as unknown by the checks that follow.
    root.erase("generated_by");
}

// "pooled" at the top of a prefab: a boolean, read and dropped before the tree is checked.
bool take_pooled_flag(LoadContext& ctx, Json& root) {
    // Looked for at the top only. On a child the same key is not in object_keys() and is refused.
    if (!root.is_object() || !root.contains("pooled")) return false;
    const bool ok = root["pooled"].is_boolean();
    if (!ok) {
        Scope s(ctx, "pooled");
        ctx.error("a boolean (copies kept and handed out again)");
    }
    // A value of the wrong type counts as false here, but the error recorded above refuses the
    // prefab anyway.
    const bool pooled = ok && root["pooled"].get<bool>();
    root.erase("pooled");
    return pooled;
}

}  // namespace

// ---------------------------------------------------------------- parsing

PrefabRef parse_prefab(World& w, std::string_view text, std::string_view file, std::string_view id) {
    // Returns the prefab only if the whole text passed, otherwise null with the reasons in the
    // log. No world object is built here.
    std::vector<std::string> errors;
    auto data = std::make_shared<PrefabData>();
    data->id = id;
    data->file = file;
    if (parse_json(text, data->file, data->root, errors)) {
        LoadContext ctx(w, data->file, errors);
        std::map<const TypeInfo*, std::unique_ptr<Component>> scratch;
        drop_generated_by(ctx, data->root);
        data->pooled = take_pooled_flag(ctx, data->root);
        if (!data->root.is_object()) {
            ctx.error("one object, the prefab's root");
        } else {
            // Field paths of a prefab start at its root's name.
            std::vector<NameNode> roots(1);
            // The names must be complete before check_object runs, because a field may point to
            // any object of the tree, also to one further down.
            name_tree(w, data->root, nullptr, roots[0]);
            ctx.name_roots = &roots;
            check_object(ctx, data->root, scratch);
        }
    }
    if (!report(errors, "prefab " + std::string(file))) return nullptr;
    return data;
}

PrefabRef read_prefab_file(World& w, const std::filesystem::path& file, std::string_view id) {
    std::string text;
    if (!read_text_file(file, text)) {
        log_error("prefab " + std::string(id) + ": cannot read " + file.string());
        return nullptr;
    }
    return parse_prefab(w, text, file.string(), id);
}

std::shared_ptr<SceneData> parse_scene(World& w, std::string_view text, std::string_view file, std::string_view name) {
    std::vector<std::string> errors;
    auto data = std::make_shared<SceneData>();
    data->name = name;
    data->file = file;
    if (parse_json(text, data->file, data->json, errors)) {
        LoadContext ctx(w, data->file, errors);
        std::map<const TypeInfo*, std::unique_ptr<Component>> scratch;
        drop_generated_by(ctx, data->json);
        const Json& j = data->json;
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
            ctx.error("an object with an \"objects\" array");
        } else {
            // "name" is accepted as a key but its value is not read: the scene goes by the name
            // that the caller passed.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "objects" && it.key() != "render_settings" && it.key() != "name") {
                    Scope s(ctx, it.key());
                    ctx.error("one of \"name\", \"objects\", \"render_settings\"");
                }
            if (j.contains("render_settings")) {
                Scope s(ctx, "render_settings");
                read_render_settings(ctx, j["render_settings"], data->render);
            }
            std::vector<NameNode> roots;
            for (const auto& node : j["objects"]) {
                // An entry that is not an object leaves a root with an empty name, which no path
                // can match, and check_object reports it below.
                roots.emplace_back();
                if (!node.is_object()) continue;
                PrefabRef p;
                if (node.contains("prefab") && node["prefab"].is_string()) {
                    AssetId a;
                    if (AssetId::parse(node["prefab"].get<std::string>(), a)) p = w.load_prefab(a.path);
                }
                name_tree(w, node, p, roots.back());
            }
            // From here on paths are looked up in roots, which holds the whole scene, so an object
            // may refer to one listed after it.
            ctx.name_roots = &roots;
            Scope s(ctx, "objects");
            for (std::size_t i = 0; i < j["objects"].size(); ++i) {
                Scope o(ctx, i);
                check_object(ctx, j["objects"][i], scratch);
            }
        }
    }
    if (!report(errors, "scene " + std::string(name) + " (" + std::string(file) + ")")) return nullptr;
    return data;
}

std::shared_ptr<SceneData> read_scene_file(World& w, const std::filesystem::path& file, std::string_view name) {
    std::string text;
    if (!read_text_file(file, text)) {
        log_error("scene " + std::string(name) + ": cannot read " + file.string());
        return nullptr;
    }
    return parse_scene(w, text, file.string(), name);
}

// ---------------------------------------------------------------- building

std::vector<ObjectRef> build_scene(World& w, const SceneData& scene) {
    // Expects a scene that parse_scene accepted, since "objects" and the types below it are used
    // without a test.
    Builder b{w, {}, {}, {}};
    LoadContext& ctx = b.new_context(scene.file);
    std::vector<GameObject*> roots;
    std::vector<ObjectRef> refs;
    for (const auto& node : scene.json["objects"]) {
        GameObject& o = b.build(node, nullptr, ctx, 0);
        PrefabRef p;
        if (node.contains("prefab")) {
            AssetId a;
            if (AssetId::parse(node["prefab"].get<std::string>(), a)) p = w.load_prefab(a.path);
        }
        // Needs the name that parse_scene used for this root, prefab fallback included, or a path
        // that passed the check would lead nowhere now.
        ctx.object_roots.emplace_back(node_name(node, p), &o);
        roots.push_back(&o);
        refs.push_back(o.ref());
    }
    // After the loop, so that fields can reach every root of the scene, and before waking, so that
    // objects wake with their values set.
    b.apply_fields();
    w.wake_all(roots);  // may destroy some of them
    return refs;
}

// Builds one copy of a prefab under parent. The prefab's root is built directly as a node, so its
// id and its root name are registered here instead of in build().
GameObject* build_prefab(World& w, const PrefabData& prefab, GameObject* parent, const Vec3* position,
                         const Quat* rotation, const std::function<void(GameObject&)>& before_wake) {
    Builder b{w, {}, {}, {}};
    LoadContext& ctx = b.new_context(prefab.file);
    GameObject& root = b.build(prefab.root, parent, ctx, 0);
    root.set_prefab_id(prefab.id);
    ctx.object_roots.emplace_back(node_name(prefab.root, nullptr), &root);
    // A null pointer keeps the position or rotation that the prefab gave.
    if (position) root.transform().set_position(*position);
    if (rotation) root.transform().set_rotation(*rotation);
    b.apply_fields();
    // Runs after the fields, so the caller's changes win over the prefab's values and are in place
    // when the object wakes.
    if (before_wake) before_wake(root);
    // Waking can destroy the object, so the result is looked up through a ref taken beforehand and
    // not from root. Callers must be ready for null.
    ObjectRef r = root.ref();
    w.wake(root);
    return r.get();
}

}  // namespace eng
