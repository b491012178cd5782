// The tags by which player shots tell what they hit, shared by the rifle and
// its projectiles.
#pragma once
#include "engine/object.h"

namespace hit_tags {

inline bool tagged(const eng::GameObject& o, const char* tag) { return o.compare_tag(eng::Name(tag)); }
inline bool root_tagged(const eng::GameObject& o, const char* tag) { return tagged(o.transform().root(), tag); }

// A kit soldier: the object or its root is tagged "AI".
inline bool kit_soldier(const eng::GameObject& o) { return tagged(o, "AI") || root_tagged(o, "AI"); }

}  // namespace hit_tags
