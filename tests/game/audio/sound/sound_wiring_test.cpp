// The mission scene as the lead wires it: the two sound prefabs at the top and
// every rifle pointed at the music object, so the first alarm of the rifle is heard.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/audio/ingame_music.h"
#include "game/weapons/gun.h"

namespace {

nlohmann::json wired_mission_scene() {
    std::ifstream in(eng::World::default_asset_dir() / "scenes" / "1.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(text.str());
    scene["objects"].push_back({{"prefab", "prefab:audio/voice_player"}, {"name", "interactive_sound"}});
    scene["objects"].push_back({{"prefab", "prefab:audio/music_player"}, {"name", "ingame_music"}});
    for (auto& object : scene["objects"])
        if (object.value("prefab", "") == "prefab:player/player")
            for (const char* gun : {"Launcher", "BoltRifle", "SemiRifle", "MachineGun"})
                object["overrides"][std::string("FPSView/Main Camera/") + gun]["Gun"]["ingame_music"] = "#/ingame_music";
    return scene;
}

TEST(SoundWiring, TheRiflesAlarmSwitchesTheWiredMissionMusic) {
    eng::Runner r;
    auto data = eng::parse_scene(r.world(), wired_mission_scene().dump(), "wired_1.json", "1");
    ASSERT_TRUE(data);
    eng::build_scene(r.world(), *data);
    r.step(3);
    Gun* rifle = r.world().find_object_of_type<Gun>();
    ASSERT_TRUE(rifle);
    ASSERT_TRUE(rifle->ingame_music);
    rifle->alarm_enemies();
    EXPECT_TRUE(ingame_music::is_alarm);
    EXPECT_EQ(eng::audio().recording()->count_of("music/battle_alarm"), 1);
}

}  // namespace
