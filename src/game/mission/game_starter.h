// The mission bootstrap: from the mission number it spawns the environment,
// gives each enemy spawner its soldier template and its cover material, holds
// the scene still (time scale 0) behind the start panel, and on the start
// button switches the mission to play.
#pragma once
#include <string_view>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
namespace Korvane {
class AISpawnManager;
}
class InGameGUI;
class array_start_pos;

// A cover block's drawn dressing for one look sits in a child named this prefix and the last name of
// the look's material ("Dress_wood" for "material:cover/wood"); scripts/content/_cover_dressing.py
// writes them.
inline constexpr std::string_view cover_dressing_prefix = "Dress_";
// Shows the block's dressing for the material and hides the others.
void show_cover_dressing(eng::GameObject& cover, const eng::AssetId& material);

class game_starter : public eng::Component {
public:
    static void describe(eng::Describe<game_starter>& d);
    void awake() override;
    void on_enable() override;
    void start() override;

    // The start panel's button; only the first press counts.
    void start_the_game();
    void send_fade_out_call();
    void Show_Banner();
    void Hide_Banner();

    std::vector<eng::PrefabRef> env_array;       // environment per mission number
    std::vector<eng::ObjectRef> env_array_pos;   // its placement per mission number
    std::vector<eng::PrefabRef> prefabs_enemy_objs;
    std::vector<eng::AssetId> texture_barrier;   // cover materials
    std::vector<eng::PrefabRef> players_fly;     // fly-in rig per weapon number
    bool play_it_is = false;                     // the environment is already in the scene
    eng::ObjectRef level_show_text;
    eng::ObjectRef start_panel;
    int native_width = 1280;
    int native_height = 800;

    // Runtime.
    eng::ObjectRef ads_obj;
    int level_no = 0;
    eng::Ref<InGameGUI> gui_script;
    bool is_game_started = false;
    bool once_called = false;

private:
    void repair_weapon_number();
    void choose_mission();
    eng::GameObject* spawn_environment();
    void equip_spawners(eng::GameObject& env);
    void give_template(Korvane::AISpawnManager& spawner, int index);
    void give_cover_material(const Korvane::AISpawnManager& spawner, int index);
    void prepare_fly_in();
    void start_cut_scene();
    void set_random_sounds_playing(bool on);
    void start_fly_in();
    bool ads_allowed_here() const;
    void show_mission_number();

    bool warned_template_ = false;
    bool warned_material_ = false;
};
