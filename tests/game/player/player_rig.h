// Test set-up for the player's look and health: the fixture rig (player with
// MouseLook, view with FPSController, main and weapon cameras), an optional
// environment with look limits and an optional HUD (game/player/hud_object.h).
#pragma once
#include <filesystem>
#include <string>

#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/player/hud_object.h"

namespace test {

inline eng::GameObject* instantiate_fixture(eng::World& w, const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(MM_TEST_DIR) / "fixtures" / file;
    eng::PrefabRef prefab = eng::read_prefab_file(w, path, file);
    return prefab ? w.instantiate(prefab) : nullptr;
}

}  // namespace test
