/*
 * Turns text into small ids through one process-wide table, where an id is an index into the
 * stored texts and a map from text back to id makes equal texts share one.
 */
#include "engine/name.h"

#include <deque>
#include <unordered_map>

namespace eng {
namespace {
struct NameTable {
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string_view, std::uint32_t> ids;
};
NameTable& table() {
    static NameTable t;
    return t;
}
}  // namespace

Name::Name(std::string_view text) {
    if (text.empty()) return;
    NameTable& t = table();
    auto it = t.ids.find(text);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    id_ = static_cast<std::uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    // The key must view the stored copy, not the caller's text; a deque leaves its elements in
    // place when it grows at the end.
    t.ids.emplace(std::string_view(t.texts.back()), id_);
}

Name Name::find(std::string_view text) {
    Name n;
    auto& ids = table().ids;
    auto it = ids.find(text);
    if (it != ids.end()) n.id_ = it->second;
    return n;
}

const std::string& Name::str() const { return table().texts[id_]; }

}  // namespace eng
