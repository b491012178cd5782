// The name a mission's environment goes by in the run statistics: the place its
// dressing comes from (the copy of a place prefab, prefabs/env/places/*, inside the
// environment), else the environment object's own name ("Env_Mission_3").
#pragma once
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

namespace mission {

// Prefabs in this folder are places: terrain, buildings, water, props of one location.
inline constexpr std::string_view places_folder = "env/places/";

// The name of the first place copy found under `env` (its children first, in order, then
// theirs), or env's own name when it holds none.
std::string environment_name(const eng::GameObject& env);
// The same for the running mission's environment (the object tagged "env"); empty when there is none.
std::string current_environment_name();

}  // namespace mission
