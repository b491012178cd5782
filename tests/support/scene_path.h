// Test helper: an object by its path from a top-level object ("Canvas/MainPanel"),
// shown or not (the world's own find sees only active objects).
#pragma once
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/world.h"

namespace test {

inline eng::GameObject* find_path(eng::World& w, std::string_view path) {
    const std::string_view top = path.substr(0, path.find('/'));
    eng::GameObject* found = nullptr;
    w.for_each_object([&](eng::GameObject& o) {
        if (!found && !o.transform().parent() && o.name() == top) found = &o;
    });
    if (!found || top.size() == path.size()) return found;
    return found->transform().find(path.substr(top.size() + 1));
}

// The object's path from its top-level object, for failure messages.
inline std::string path_of(const eng::GameObject& o) {
    const eng::GameObject* parent = o.transform().parent();
    return parent ? path_of(*parent) + "/" + o.name() : std::string(o.name());
}

}  // namespace test
