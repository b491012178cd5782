// Test helper shared by the player, weapons and mission tests: a HUD object
// tagged "ingamegui" with InGameGUI in a given mode, for tests that follow what
// it is sent through the message log (support/sent.h).
#pragma once
#include "engine/describe.h"
#include "engine/world.h"
#include "game/mission/in_game_gui.h"

namespace test {

inline eng::GameObject& make_hud(eng::World& w, int mode) {
    eng::GameObject& hud = w.create_object("HUD");
    hud.set_tag(eng::Name("ingamegui"));
    hud.add_component<InGameGUI>().Mode = mode;
    return hud;
}

}  // namespace test
