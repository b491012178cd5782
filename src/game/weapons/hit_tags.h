// The tags by which player shots tell what they hit, shared by the rifle and
// its projectiles.
#pragma once
#include "engine/object.h"
#include "game/common/tags.h"

namespace hit_tags {

inline bool tagged(const eng::GameObject& o, eng::Name tag) { return o.compare_tag(tag); }

// The object a hit collider belongs to: the nearest of it and its ancestors that is a soldier of
// either family (alive or dead) or an enemy vehicle, else the top of its hierarchy. Soldiers and
// vehicles placed inside a mission's environment (patrols, paratroopers of a wave, a hovering
// gunship) are not the top of theirs.
inline eng::GameObject& owner(const eng::GameObject& o) {
    static const eng::Name soldier_tags[] = {tags::enemy_soldier, tags::ai, tags::dead_soldier, tags::enemy};
    for (eng::GameObject* at = &o.transform().game_object(); at; at = at->transform().parent())
        for (const eng::Name& tag : soldier_tags)
            if (at->compare_tag(tag)) return *at;
    return o.transform().root();
}

inline bool root_tagged(const eng::GameObject& o, eng::Name tag) { return tagged(owner(o), tag); }

// A kit soldier: the object or its root is tagged "AI".
inline bool kit_soldier(const eng::GameObject& o) { return tagged(o, tags::ai) || root_tagged(o, tags::ai); }

// A soldier of the game's own family: the object or its root is tagged "enemy_soldier".
inline bool own_soldier(const eng::GameObject& o) {
    return tagged(o, tags::enemy_soldier) || root_tagged(o, tags::enemy_soldier);
}

}  // namespace hit_tags
