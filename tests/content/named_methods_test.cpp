// Methods named in content and in the game's code exist: every button, slider,
// pointer handler and animation event in a scene or prefab names a method that
// a component on its target describes, and every named message the game's C++
// sends by a literal or a named constant is answered by some component type,
// apart from the few listed below as needing no receiver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/describe.h"
#include "engine/type_info.h"
#include "engine/world.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Named messages the game sends that no component has to answer, each with its reason.
struct NoReceiver {
    const char* method;
    // No code reads it; it tells a maintainer why the entry may stand.
    const char* reason;
};
// An entry excuses its method wherever the game sends it, since the match is by name alone and not
// by sender. Add one only when no send of that name needs an answer.
const NoReceiver no_receiver_required[] = {
    {"Zoom_tut", "look control to the tutorial object, which ignores it"},
    {"zoom_move_tut", "rifle's scope-raise end to the tutorial object, which ignores it"},
    {"shoot_with_sniper", "weapon switch to the tutorial object, which ignores it"},
    {"shoot_with_rpg", "weapon switch to the tutorial object, which ignores it"},
    {"start_killing_player", "focus effect to the enemy's root; the game has no component that answers it"},
    {"Refresh_Magic", "magic power to the HUD, which has no handler for it"},
    {"Active", "a dying controller soldier tells the projectile that killed it; projectiles ignore it"},
};

// Compares the whole text, case included. Only the check of the game's code asks this; a method
// named in content gets no such excuse.
bool exempt(const std::string& method) {
    for (const NoReceiver& n : no_receiver_required)
        if (method == n.method) return true;
    return false;
}

// A component type the game or engine registered describes the method (test-only types do not count).
bool some_type_answers(const std::string& method) {
    // The test types sit in the same registry as the real ones, so without this set a message
    // could pass merely because Recorder has a method of that name.
    static const std::set<std::string> test_types = {"Recorder"};
    const eng::Name name = eng::Name::find(method);
    if (name.empty()) return false;
    for (const eng::TypeInfo* t : eng::all_types())
        if (!test_types.count(t->name) && t->find_method(name)) return true;
    return false;
}

// Stricter than some_type_answers: the method must be on this one type. An unregistered type or an
// empty Name counts as no answer, so the caller reports it.
bool type_answers(const std::string& type, const std::string& method) {
    const eng::TypeInfo* t = eng::find_type(type);
    const eng::Name name = eng::Name::find(method);
    return t && !name.empty() && t->find_method(name);
}

// With exceptions turned off, bad JSON or a missing file gives a discarded value instead of a
// throw. The callers treat it differently: check_file fails the test, prefab_root makes an empty
// node, and event_methods finds no events.
Json read_json(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in, nullptr, false);
}

// ---------------------------------------------------------------- content

// An object of a scene or prefab with its component types, prefab instances expanded.
struct Node {
    // One part of a "#/..." path, so resolve finds the object by it.
    std::string name;
    // A prefab's own components come first, then those the instance adds.
    std::vector<std::string> types;
    std::vector<Node> children;
};

// Checks the calls by name in one file after another. Targets are looked up in a tree with prefabs
// expanded, but the calls are read from the file's raw JSON. A call made inside a prefab is
// therefore checked once, in the prefab's own file, and not again for each scene that uses it.
class Content {
public:
    explicit Content(fs::path assets) : assets_(std::move(assets)) {}

    // The object tree of a file: a scene's top-level objects, or a prefab's root.
    std::vector<Node> roots(const Json& file) {
        std::vector<Node> out;
        // A scene is told from a prefab by its "objects" list; a prefab file is itself one object.
        if (file.contains("objects"))
            for (const Json& o : file["objects"]) out.push_back(node(o));
        else
            out.push_back(node(file));
        return out;
    }

    // Every call by name the file itself makes, checked against the types at its target.
    void check_file(const fs::path& path, std::vector<std::string>& faults) {
        const Json file = read_json(path);
        // A fatal assertion leaves only this function, so the test is marked failed but its loop
        // goes on to the next file.
        ASSERT_FALSE(file.is_discarded()) << path;
        const std::vector<Node> tree = roots(file);
        const std::string where = fs::relative(path, assets_).string();
        // The lambda receives itself as self because it cannot otherwise call itself. It builds
        // paths in the form resolve reads: from "#", an object Canvas gives "#/Canvas" and its
        // child Play gives "#/Canvas/Play".
        auto walk = [&](auto&& self, const Json& o, const std::string& at) -> void {
            const std::string here = at + "/" + o.value("name", std::string("?"));
            for (const Json& c : o.value("components", Json::array())) {
                const std::string type = c.value("type", "");
                const Json fields = c.value("fields", Json::object());
                check_component(where, tree, here, type, fields, faults);
            }
            for (const Json& child : o.value("children", Json::array())) self(self, child, here);
        };
        if (file.contains("objects"))
            for (const Json& o : file["objects"]) walk(walk, o, "#");
        else
            walk(walk, file, "#");
    }

private:
    Node node(const Json& o) {
        Node n;
        // The prefab must be laid down first, because the lines below change it: the instance's
        // name replaces the prefab's, while its components and children are added. A prefab with
        // types [A] and an instance adding B give [A, B].
        if (o.contains("prefab") && o["prefab"].is_string()) n = prefab_root(o["prefab"].get<std::string>());
        if (o.contains("name")) n.name = o["name"].get<std::string>();
        for (const Json& c : o.value("components", Json::array())) n.types.push_back(c.value("type", ""));
        for (const Json& child : o.value("children", Json::array())) n.children.push_back(node(child));
        return n;
    }

    // Accepts the id with or without its seven-character "prefab:" prefix, so both forms share one
    // cache entry. It returns a copy, which lets node rename and extend an instance without
    // touching the cached prefab. A prefab must not contain itself, even through others, since it
    // is cached only after its nested prefabs are expanded.
    Node prefab_root(std::string id) {
        if (id.rfind("prefab:", 0) == 0) id = id.substr(7);
        auto it = prefabs_.find(id);
        if (it != prefabs_.end()) return it->second;
        const Json file = read_json(assets_ / "prefabs" / (id + ".json"));
        // An unreadable prefab becomes a node without types, so a call aimed at its instance is
        // reported unless the instance itself adds a component with the method.
        Node n = file.is_discarded() ? Node{} : node(file);
        prefabs_[id] = n;
        return n;
    }

    // Follows a path from the top of the tree: "#/Canvas/Play" looks for Canvas among the roots,
    // then for Play among its children. It gives null for another prefix or a part not found. The
    // result points into the tree and lives only as long as the tree does.
    static const Node* resolve(const std::vector<Node>& tree, const std::string& path) {
        if (path.rfind("#/", 0) != 0) return nullptr;
        std::stringstream parts(path.substr(2));
        std::string part;
        const std::vector<Node>* level = &tree;
        const Node* found = nullptr;
        while (std::getline(parts, part, '/')) {
            found = nullptr;
            // The loop does not stop at a match, so among siblings of the same name the last one
            // is taken.
            for (const Node& n : *level)
                if (n.name == part) found = &n;
            if (!found) return nullptr;
            level = &found->children;
        }
        return found;
    }

    // One component with the method is enough. Otherwise one fault is added that lists the types
    // looked at, and an object without components shows as [].
    static void check_method(const std::string& where, const std::string& at, const char* what, const Node& target,
                             const std::string& method, std::vector<std::string>& faults) {
        if (method.empty()) return;
        for (const std::string& t : target.types)
            if (type_answers(t, method)) return;
        std::string types;
        for (const std::string& t : target.types) types += (types.empty() ? "" : ", ") + t;
        faults.push_back(where + " " + at + ": " + what + " names \"" + method + "\", which none of [" + types +
                         "] on '" + target.name + "' has");
    }

    void check_component(const std::string& where, const std::vector<Node>& tree, const std::string& at,
                         const std::string& type, const Json& fields, std::vector<std::string>& faults) {
        const Node* self = resolve(tree, at);
        if (!self) return;
        // A button or slider names its target by path, so the method is looked for on that object
        // and not on the control itself. A method without a target is a fault too, as there is no
        // path to resolve.
        if ((type == "Button" || type == "Slider") && fields.contains("method")) {
            const std::string target = fields.value("target", std::string());
            const Node* to = resolve(tree, target);
            if (!to) {
                faults.push_back(where + " " + at + ": " + type + " target '" + target + "' is not in the file");
                return;
            }
            check_method(where, at, type.c_str(), *to, fields["method"].get<std::string>(), faults);
        }
        // These handlers have no target path here: their methods must be on the object that
        // carries them.
        if (type == "PointerDownHandler" || type == "DragHandler")
            for (const char* key : {"method", "up_method", "begin_method", "end_method"})
                if (fields.contains(key) && fields[key].is_string())
                    check_method(where, at, type.c_str(), *self, fields[key].get<std::string>(), faults);
        // Animation events go to the object whose animator or clip player plays them.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (!it->is_string()) continue;
            const std::string value = it->get<std::string>();
            fs::path file;
            // The field's prefix alone marks a reference, whatever the component type or field
            // name. The numbers 9 and 10 are the prefix lengths, so "animator:door" leads to
            // animators/door.json.
            if (value.rfind("animator:", 0) == 0) file = assets_ / "animators" / (value.substr(9) + ".json");
            else if (value.rfind("animation:", 0) == 0) file = assets_ / "animations" / (value.substr(10) + ".json");
            else continue;
            for (const std::string& method : event_methods(file))
                check_method(where, at, ("animation event of " + value).c_str(), *self, method, faults);
        }
    }

    // Gathers the methods from "events" lists at any depth of the file. The set drops repeats, so
    // a method fired by several events gives one fault per object and not one per event.
    static std::set<std::string> event_methods(const fs::path& file) {
        std::set<std::string> out;
        auto walk = [&](auto&& self, const Json& j) -> void {
            if (j.is_object()) {
                if (j.contains("events") && j["events"].is_array())
                    for (const Json& e : j["events"])
                        if (e.contains("method") && e["method"].is_string()) out.insert(e["method"].get<std::string>());
                for (const Json& v : j) self(self, v);
            } else if (j.is_array()) {
                for (const Json& v : j) self(self, v);
            }
        };
        walk(walk, read_json(file));
        return out;
    }

    fs::path assets_;
    // Expanded prefabs by id without the prefix, kept across files so that each is read and
    // expanded once.
    std::map<std::string, Node> prefabs_;
};

std::vector<fs::path> content_files(const fs::path& assets) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(assets / "scenes"))
        if (e.path().extension() == ".json") out.push_back(e.path());
    for (const auto& e : fs::recursive_directory_iterator(assets / "prefabs"))
        if (e.path().extension() == ".json") out.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the faults in the same order from run
    // to run.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(NamedMethods, EveryButtonHandlerAndAnimationEventInContentNamesAMethodItsTargetHas) {
    const fs::path assets = eng::World::default_asset_dir();
    Content content(assets);
    std::vector<std::string> faults;
    const std::vector<fs::path> files = content_files(assets);
    // Guards against a pass that checked next to nothing because the files were not found.
    ASSERT_GT(files.size(), 10u);
    for (const fs::path& f : files) content.check_file(f, faults);
    // Faults are reported after all files are checked, each as its own failure, so one run shows
    // the full list.
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// ---------------------------------------------------------------- the game's code

struct Sent {
    std::string method;
    std::string where;  // file:line
};

// Splits the arguments of a call whose opening parenthesis is at `open`.
std::vector<std::string> call_arguments(const std::string& text, std::size_t open) {
    std::vector<std::string> args;
    std::string current;
    // Counts brackets opened inside the argument list, so a comma splits only at depth 0 and
    // outside a string. The list (Name("Hit"), f(a, b)) gives two arguments, not three; the space
    // before f stays, and text_of allows for it.
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char ch = text[i];
        if (in_string) {
            current += ch;
            // Copies an escaped character together with its backslash, so that \" does not end the
            // string.
            if (ch == '\\' && i + 1 < text.size()) current += text[++i];
            else if (ch == '"') in_string = false;
            continue;
        }
        if (ch == '"') in_string = true;
        if (ch == '(' || ch == '{' || ch == '[') ++depth;
        if (ch == ')' || ch == '}' || ch == ']') {
            // At depth 0 the bracket closes the call itself, which ends the last argument. A call
            // with empty parentheses gives one empty argument.
            if (depth == 0) {
                args.push_back(current);
                return args;
            }
            --depth;
        }
        if (ch == ',' && depth == 0) {
            args.push_back(current);
            current.clear();
            continue;
        }
        current += ch;
    }
    return args;
}

// Searches the sources as plain text, so a send inside a comment or a disabled branch counts as
// well. The constructor reads all files and collects their constants before sent() runs, so a
// constant defined in one file is understood in another.
class CodeScan {
public:
    explicit CodeScan(const fs::path& root) {
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.path().extension() == ".cpp" || e.path().extension() == ".h")
                files_.emplace_back(e.path(), read(e.path()));
        // Named constants for message (and tag) texts: eng::Name x("..."), const char* x = "...", and the like.
        static const std::regex name_constant(R"re(\bName\s+(\w+)\s*[({]\s*"([^"]*)"\s*[)}])re");
        // The "re" delimiter is needed because the pattern itself contains a parenthesis followed
        // by a quote, which would end a plain raw string.
        static const std::regex text_constant(
            R"re(\b(?:const\s+char\s*\*\s*(?:const\s+)?|std::string_view\s+|char\s+)(\w+)(?:\[\])?\s*=\s*"([^"]*)")re");
        // Constants are keyed by bare identifier, without file or namespace; if two share one, the
        // text read last stays.
        for (const auto& [path, text] : files_)
            for (const std::regex* re : {&name_constant, &text_constant})
                for (auto it = std::sregex_iterator(text.begin(), text.end(), *re); it != std::sregex_iterator(); ++it)
                    constants_[(*it)[1]] = (*it)[2];
    }

    // Each message sent with a method named by a literal or a constant, with where it is sent.
    std::vector<Sent> sent() const {
        std::vector<Sent> out;
        static const std::regex call(
            R"re(\b(send_message|send_message_upwards|broadcast_message|send_to_tagged|send_to_first_tagged|send_to_first_answering|invoke|invoke_repeating)\s*\()re");
        for (const auto& [path, text] : files_)
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
                const std::string fn = (*it)[1];
                // The match ends with the opening parenthesis, so its last character is where the
                // arguments begin: a match at 100 of length 8 puts it at 107.
                const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
                if (is_declaration(text, static_cast<std::size_t>(it->position(0)))) continue;
                const std::vector<std::string> args = call_arguments(text, open);
                std::string method;
                const bool tagged = fn == "send_to_tagged" || fn == "send_to_first_tagged";
                // The tagged sends have the tag as argument 0, so the method is sought at 1, and
                // the invoke calls name it at 0. The others are searched from the left until an
                // argument yields a text, which passes over a leading target object.
                for (std::size_t i = tagged ? 1 : 0; i < args.size() && method.empty(); ++i) {
                    method = text_of(args[i]);
                    if (tagged || fn == "invoke" || fn == "invoke_repeating") break;  // only that argument names it
                }
                // A method held in a variable or built at run time has no text to check, so that
                // send is left out and not reported.
                if (method.empty()) continue;
                const auto line = std::count(text.begin(), text.begin() + it->position(0), '\n') + 1;
                out.push_back({method, path.filename().string() + ":" + std::to_string(line)});
            }
        return out;
    }

private:
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // "void send_message(...)" and the like declare the function rather than call it.
    static bool is_declaration(const std::string& text, std::size_t at) {
        std::size_t start = text.rfind('\n', at);
        const std::string before = text.substr(start == std::string::npos ? 0 : start + 1,
                                               at - (start == std::string::npos ? 0 : start + 1));
        // The pattern is tied to the end of the text before the name, so a return type must stand
        // directly in front: "void World::" marks a declaration, "world." a call.
        static const std::regex decl(R"re((?:^|\s)(?:void|bool|inline|static)\s+(?:[\w:]+::)?$)re");
        return std::regex_search(before, decl);
    }
    // The text an argument stands for: "literal", Name("literal"), or a known constant (any namespace).
    std::string text_of(std::string arg) const {
        // The whole argument must fit, so "Hit" and eng::Name{"Hit"} are read but a joined text
        // such as "Hit" + suffix is not.
        static const std::regex literal(R"re(^\s*(?:(?:eng::)?Name\s*[({]\s*)?"([^"]*)"\s*[)}]?\s*$)re");
        static const std::regex ident(R"re(^\s*(?:[\w]+::)*(\w+)\s*$)re");
        std::smatch m;
        if (std::regex_match(arg, m, literal)) return m[1];
        // Only the last part of a qualified name is kept, to match the bare keys in constants_.
        if (std::regex_match(arg, m, ident)) {
            auto it = constants_.find(m[1]);
            if (it != constants_.end()) return it->second;
        }
        return "";
    }

    // Each path with its full text, kept because sent() searches the files again after the
    // constants are known.
    std::vector<std::pair<fs::path, std::string>> files_;
    std::map<std::string, std::string> constants_;
};

TEST(NamedMethods, EveryMessageTheGameSendsByNameIsAnsweredBySomeComponentType) {
    const fs::path game = fs::path(MM_TEST_DIR) / ".." / ".." / "src" / "game";
    const std::vector<Sent> sent = CodeScan(game).sent();
    ASSERT_GT(sent.size(), 50u) << "the scan no longer finds the game's sends";
    // Grouped by method, so a name sent from several places gives one failure that lists them all.
    std::map<std::string, std::vector<std::string>> unanswered;
    for (const Sent& s : sent)
        if (!exempt(s.method) && !some_type_answers(s.method)) unanswered[s.method].push_back(s.where);
    for (const auto& [method, places] : unanswered) {
        std::string at;
        for (const std::string& p : places) at += " " + p;
        ADD_FAILURE() << "\"" << method << "\" is sent but no component type has it:" << at;
    }
}

}  // namespace
