// Small helpers the menu screens share: showing and hiding panels held by
// reference, the interface sounds on the main camera, the value displays, and
// the country and scene names the menus use.
#pragma once
#include <string_view>
#include <vector>

#include "engine/arg.h"
#include "engine/name.h"
#include "engine/ref.h"
#include "game/common/messages.h"

namespace menu {

// The country whose devices skip the first-run language panel.
inline constexpr const char* excluded_country = "Pakistan";
// The scene that plays every mission, and the menu scene.
inline constexpr const char* mission_scene = "1";
inline constexpr const char* menu_scene = "main_menu";

// Null-safe show / hide of a referenced object.
void show(const eng::ObjectRef& o);
void hide(const eng::ObjectRef& o);
void set_shown(const eng::ObjectRef& o, bool on);
void hide_all(const std::vector<eng::ObjectRef>& objects);
// Active in the hierarchy: the panel is on screen.
bool is_showing(const eng::ObjectRef& o);
// The entry at index, or null when the index is outside the list.
eng::ObjectRef entry(const std::vector<eng::ObjectRef>& list, int index);

// Interface sounds: a named message to the main camera (tag "MainCamera").
void to_main_camera(eng::Name sound);
inline void click() { to_main_camera(msg::Click); }
inline void back_sound() { to_main_camera(msg::play_back_sound); }

// Sends a named message to the first active object with the tag, if any.
void to_tagged(const char* tag, eng::Name method, const eng::Arg& arg = {});
eng::ObjectRef tagged(const char* tag);

// Calls `method` on every active component whose class is `type_name`, so the
// menus can reach the mission's components without knowing their classes.
void call_all_of_type(std::string_view type_name, eng::Name method);
// Calls show() on every active value display (show_values) in the scene.
inline void refresh_value_displays() { call_all_of_type("show_values", msg::show); }

// The mission scene is the active one.
bool in_mission_scene();
// A mission is being played here: the scene has a player (the store and notice pause it).
bool mission_running();

// Opens an outside link through the platform's check; false (with a log line) when refused or empty.
bool open_link(std::string_view url, std::string_view what);

}  // namespace menu
