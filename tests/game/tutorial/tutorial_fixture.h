// Test helpers for the tutorial: the tutorial prefab under a canvas, with the
// stored "tut" chosen before it starts, and the names of its hint panels.
#pragma once
#include <array>
#include <string>

#include "engine/describe.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "game/mission/tutorial/tutorial.h"

namespace tuttest {

// The hint panels in chain order, with the stored value that shows each.
struct Step {
    const char* panel;
    int tut;
};
inline constexpr std::array<Step, 6> steps = {
    {{"MoveJoystick", 1}, {"CameraMove", 2}, {"Aim", 3}, {"Shoot", 4}, {"Grenade", 6}, {"MiniMap", 7}}};

struct TutorialScene {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* root = nullptr;

    // Instantiates the prefab under `parent` (a fresh canvas when null) with "tut" at `tut`.
    void open(int tut, eng::GameObject* parent = nullptr) {
        r.store().set_int("tut", tut);
        if (!parent) {
            parent = &w.create_object("Canvas");
            parent->add_component<eng::Canvas>();
        }
        root = w.instantiate(w.load_prefab("prefab:mission/tutorial"), parent);
        r.step(1);
    }
    int tut() { return r.store().get_int("tut"); }
    void send(const char* step) { w.send_to_tagged(eng::Name("tutorial"), eng::Name(step)); }
    eng::GameObject* panel(const char* name) { return root ? root->transform().find(name) : nullptr; }
    // The one panel that shows, "" for none, "several" when more than one shows.
    std::string shown_panel() {
        std::string found;
        for (const Step& s : steps) {
            eng::GameObject* p = panel(s.panel);
            if (!p || !p->active_in_hierarchy()) continue;
            if (!found.empty()) return "several";
            found = s.panel;
        }
        return found;
    }
};

}  // namespace tuttest
