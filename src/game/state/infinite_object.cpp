#include "game/state/infinite_object.h"

#include <string>
#include <unordered_map>

#include "engine/describe.h"
#include "engine/statics.h"
#include "engine/world.h"

bool infinite_object::objCreated = false;

namespace {

// One survivor per object name, for the whole run.
std::unordered_map<std::string, eng::ObjectRef>& survivors() {
    static std::unordered_map<std::string, eng::ObjectRef> kept;
    return kept;
}

// The switched-off copy goes at the end of the next frame, or with its scene.
constexpr double retire_delay = 1e-6;

}  // namespace

void infinite_object::describe(eng::Describe<infinite_object>&) {}

eng::GameObject* infinite_object::survivor(std::string_view name) {
    auto it = survivors().find(std::string(name));
    return it == survivors().end() ? nullptr : it->second.get();
}

void infinite_object::awake() {
    eng::GameObject& self = game_object();
    eng::GameObject* kept = survivor(self.name());
    if (kept && kept != &self) {
        retire_copy();
        return;
    }
    eng::world().dont_destroy_on_load(self);  // refuses, with a warning, when not top level
    if (self.scene() != 0) return;
    survivors()[self.name()] = self.ref();
    objCreated = true;
}

void infinite_object::retire_copy() {
    eng::GameObject& self = game_object();
    self.set_active(false);  // nothing else on the copy wakes, starts or sends requests
    eng::destroy(self, retire_delay);
}

MM_COMPONENT(infinite_object)

static void reset_infinite_object_statics() {
    infinite_object::objCreated = false;
    survivors().clear();
}
MM_STATICS(reset_infinite_object_statics)
