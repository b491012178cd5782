// Leaving the mission scene through the loading screen: it is shown and asked
// to load; when nothing on it can load a scene, the scene is loaded directly.
#pragma once
#include "engine/ref.h"

namespace scene_exit {

// Shows loading_obj and sends it "start_loading" with the scene name.
void load(const eng::ObjectRef& loading_obj, const char* scene);
// Shows loading_obj and sends it "start_loading_loaded" (the mission scene again).
void reload(const eng::ObjectRef& loading_obj);

}  // namespace scene_exit
