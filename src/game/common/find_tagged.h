// The tag lookup every area shares: the first active object with a tag, and a
// component on it. Both give null when there is nothing to find. Pass a name
// from common/tags.h so the tag is interned once.
#pragma once
#include "engine/world.h"

namespace common {

inline eng::GameObject* tagged(eng::Name tag) { return eng::world().find_with_tag(tag); }

template <class T>
T* tagged_component(eng::Name tag) {
    eng::GameObject* o = tagged(tag);
    return o ? o->get_component<T>() : nullptr;
}

// Sends a named message to the first active object with the tag, if any.
inline void send_to_first_tagged(eng::Name tag, eng::Name method, const eng::Arg& arg = {}) {
    eng::send_to_first_tagged(tag, method, arg);
}

}  // namespace common
