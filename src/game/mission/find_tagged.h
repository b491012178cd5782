// Small lookups the mission components share: the first active object with a
// tag, and a component on it. Both give null when there is nothing to find.
#pragma once
#include "engine/world.h"

namespace mission {

inline eng::GameObject* tagged(const char* tag) { return eng::world().find_with_tag(eng::Name(tag)); }

template <class T>
T* tagged_component(const char* tag) {
    eng::GameObject* o = tagged(tag);
    return o ? o->get_component<T>() : nullptr;
}

// Sends a named message to the first active object with the tag, if any.
inline void send_to_first_tagged(const char* tag, eng::Name method, const eng::Arg& arg = {}) {
    eng::send_to_first_tagged(eng::Name(tag), method, arg);
}

}  // namespace mission
