// Test helpers for the mission components: finders for the scene's mission
// objects, a small mission set-up that builds a game_starter with fields chosen
// by the test before it wakes, and the real soldier templates.
#pragma once
#include <functional>
#include <vector>

#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "support/sent.h"

namespace test {

inline game_starter* scene_starter(eng::World& w) { return w.find_object_of_type<game_starter>(); }
inline InGameGUI* scene_gui(eng::World& w) { return w.find_object_of_type<InGameGUI>(); }
inline GameManager* scene_manager(eng::World& w) { return w.find_object_of_type<GameManager>(); }

// A mission without the scene file: a player, a HUD with InGameGUI and
// GameManager, and a game_starter whose fields the test sets before it wakes.
struct MiniMission {
    eng::World& w;
    eng::GameObject& player;
    eng::GameObject& hud;

    explicit MiniMission(eng::World& world)
        : w(world), player(world.create_object("Player")), hud(world.create_dormant("HUD", nullptr)) {
        player.set_tag(eng::Name("Player"));
        hud.set_tag(eng::Name("ingamegui"));
        hud.add_component<InGameGUI>();
        hud.add_component<GameManager>();
        w.wake(hud);
    }

    game_starter& starter(const std::function<void(game_starter&)>& setup) {
        eng::GameObject& o = w.create_dormant("GameStarter", nullptr);
        game_starter& s = o.add_component<game_starter>();
        setup(s);
        w.wake(o);
        return s;
    }
};

// Three placements' worth of the same environment, the three soldier templates, three materials.
inline std::vector<eng::PrefabRef> real_templates(eng::World& w) {
    return {w.load_prefab("enemies/kit_soldier_rifle"), w.load_prefab("enemies/kit_soldier_smg"),
            w.load_prefab("enemies/kit_soldier_heavy")};
}
inline std::vector<eng::AssetId> real_materials() {
    return {{"material", "cover/wood"}, {"material", "cover/stone"}, {"material", "cover/sandbag"}};
}

}  // namespace test
