// Small helpers the enemy soldiers share: the common tag lookups under their local names, the first animator on a
// soldier, turning to face a point, straight-line steps and bounds-checked
// indexing of the place and path arrays that scene data fills.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"

namespace eng {
class Animator;
}

namespace enemies {

// The first active object with the tag, or null.
using common::tagged;

// The first animator on the object or below it (inactive children included).
eng::Animator* first_animator(const eng::GameObject& o);

// Turns the object about the vertical axis only, so a soldier stays upright.
void face_flat(eng::Transform& t, eng::Vec3 target);
// Moves straight toward target by at most step (never past it) and faces it.
void step_toward(eng::Transform& t, eng::Vec3 target, float step);

// The entry at index, or null when the index is outside the array.
template <class T>
T* entry(std::vector<T>& v, int index) {
    return index >= 0 && index < static_cast<int>(v.size()) ? &v[index] : nullptr;
}
template <class T>
const T* entry(const std::vector<T>& v, int index) {
    return index >= 0 && index < static_cast<int>(v.size()) ? &v[index] : nullptr;
}

// Instantiates a template at a point, unrotated; null for an empty template.
eng::GameObject* spawn_at(const eng::PrefabRef& prefab, eng::Vec3 position);

// Walks up from the object (itself first) to the first one with a component that
// answers the method, and sends it there. False when none answers.
bool send_to_first_answering(eng::GameObject& from, eng::Name method, const eng::Arg& arg = {});

}  // namespace enemies
