/*
 * Builds the chosen mission when the scene wakes, holds it frozen behind the start panel, and sets
 * it going when start_the_game is called. awake settles the mission number, then spawns the
 * environment, builds its navmesh and equips its enemy spawners; the fly-in and cut scene steps
 * look the environment up by tag, so they follow the spawn. on_enable stops time and puts the GUI
 * in Mode -1, and start_the_game undoes both. once_called lets that happen a single time.
 */
#include "game/mission/game_starter.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/nav/nav_walkable.h"
#include "engine/platform/store.h"
#include "engine/random.h"
#include "engine/render_components.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/ai_kit/ai_spawn_manager.h"
#include "game/common/array_start_pos.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/mission_numbers.h"
#include "game/mission/in_game_gui.h"
#include "game/state/game_data.h"
#include "game/state/read_date.h"
#include "game/state/read_date_starter.h"
#include "game/state/stored_keys.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/effects/fade_manager.h"

void game_starter::describe(eng::Describe<game_starter>& d) {
    d.field("env_array", &game_starter::env_array);
    d.field("env_array_pos", &game_starter::env_array_pos);
    d.field("prefabs_enemy_objs", &game_starter::prefabs_enemy_objs);
    d.field("texture_barrier", &game_starter::texture_barrier);
    d.field("players_fly", &game_starter::players_fly);
    d.field("play_it_is", &game_starter::play_it_is);
    d.field("level_show_text", &game_starter::level_show_text);
    d.field("start_panel", &game_starter::start_panel);
    d.field("native_width", &game_starter::native_width);
    d.field("native_height", &game_starter::native_height);
    d.method<&game_starter::start_the_game>("start_the_game");
    d.method<&game_starter::send_fade_out_call>(msg::send_fade_out_call);
    d.method<&game_starter::Show_Banner>(msg::Show_Banner);
    d.method<&game_starter::Hide_Banner>("Hide_Banner");
}

namespace {
// Missions 1 to 5 use the first template, 6 to 10 the first two, 11 to 60 all three.
// (Numbers outside the campaigns never get here: they play mission 1.)
int enemy_template_count(int mission) {
    // Mission 7 gives 2, so equip_spawners draws index 0 or 1 from prefabs_enemy_objs.
    if (mission <= 5) return 1;
    if (mission <= 10) return 2;
    return 3;
}

template <class T>
bool has_index(const std::vector<T>& v, int i) {
    // The size is cast to int so that a negative index compares as negative and is refused,
    // instead of turning into a huge unsigned number.
    return i >= 0 && i < static_cast<int>(v.size());
}

array_start_pos* environment() { return common::tagged_component<array_start_pos>(tags::env); }
}  // namespace

// ---------------------------------------------------------------- scene start

void game_starter::awake() {
    // Done before the early return, so the weapon number is repaired even when play_it_is skips
    // the rest of the setup.
    repair_weapon_number();
    if (play_it_is) return;
    // Must come first: the steps below index their arrays with the level_no it settles.
    choose_mission();
    eng::GameObject* env = spawn_environment();
    // The navmesh comes from the environment's terrain and the objects marked NavWalkable.
    if (env && eng::has_nav_geometry(*env)) eng::build_navmesh_from(*env);
    if (env) equip_spawners(*env);
    prepare_fly_in();
    if (!env) eng::log_warning("check your input regarding level no " + std::to_string(level_no));
    start_cut_scene();
    set_random_sounds_playing(false);
}

void game_starter::repair_weapon_number() {
    game_data* data = game_data::Instance();
    // A stored 0 or less becomes 1; prepare_fly_in later uses this number as an index into
    // players_fly.
    if (data->get_ist_weapon_no() <= 0) data->set_ist_weapon_no(1);
}

void game_starter::choose_mission() {
    level_no = run::level_no;
    if (!missions::is_mission(level_no)) {
        eng::log_warning("game_starter: " + std::to_string(level_no) + " is not a mission number (" +
                         std::to_string(missions::first) + " to " + std::to_string(missions::last) +
                         "); mission 1 is played");
        level_no = missions::first;
    } else if (!has_index(env_array, level_no) || !env_array[level_no]) {
        // The mission number is the array index as it stands: mission 12 needs env_array[12], so
        // an array of 10 entries, or an empty slot there, sends the player to mission 1.
        eng::log_warning("game_starter: env_array has no environment for mission " + std::to_string(level_no) +
                         "; mission 1 is played");
        level_no = missions::first;
    }
    // Written back so that code reading run::level_no, such as show_mission_number, agrees with
    // the mission really built after a fallback.
    run::level_no = level_no;
}

eng::GameObject* game_starter::spawn_environment() {
    // Checked again because choose_mission falls back to the first mission without testing that
    // mission's own slot. A null result makes awake skip the navmesh and the spawners and log a
    // warning.
    if (!has_index(env_array, level_no) || !env_array[level_no]) return nullptr;
    const eng::PrefabRef& prefab = env_array[level_no];
    // A missing slot and an empty reference both end as null and take the same path below.
    eng::GameObject* placement = has_index(env_array_pos, level_no) ? env_array_pos[level_no].get() : nullptr;
    if (!placement) {
        eng::log_warning("game_starter: env_array_pos has no placement for mission " + std::to_string(level_no) +
                         "; the environment keeps its own");
        return eng::world().instantiate(prefab);
    }
    // Only position and rotation are taken from the placement object; its scale plays no part.
    const eng::Transform& t = placement->transform();
    return eng::world().instantiate(prefab, t.position(), t.rotation());
}

void game_starter::equip_spawners(eng::GameObject& env) {
    array_start_pos* descriptor = env.get_component<array_start_pos>();
    if (!descriptor) {
        eng::log_warning("game_starter: environment " + env.name() + " has no array_start_pos");
        return;
    }
    const int templates = enemy_template_count(level_no);
    // A copy, so the loop does not depend on the descriptor's own list staying unchanged.
    const std::vector<eng::ObjectRef> spawners = descriptor->enemy_spawners;
    for (const eng::ObjectRef& ref : spawners) {
        eng::GameObject* o = ref.get();
        auto* spawner = o ? o->get_component<Korvane::AISpawnManager>() : nullptr;
        if (!spawner) {
            eng::log_warning("game_starter: an enemy spawner of " + env.name() + " has no AISpawnManager");
            continue;
        }
        // Each spawner gets its own two draws, so spawners of one environment can differ in enemy
        // and in cover. One without the component is skipped before drawing.
        give_template(*spawner, eng::random_range(0, templates));
        // With no materials, give_cover_material refuses whatever index this yields.
        give_cover_material(*spawner, eng::random_range(0, static_cast<int>(texture_barrier.size())));
    }
}

void game_starter::give_template(Korvane::AISpawnManager& spawner, int index) {
    // The template is replaced before the fallback is considered; if the first template is missing
    // as well, the spawner keeps the AI it came with.
    if (has_index(prefabs_enemy_objs, index) && prefabs_enemy_objs[index]) {
        spawner.AI = prefabs_enemy_objs[index];
        return;
    }
    if (!warned_template_)
        eng::log_warning("game_starter: prefabs_enemy_objs has no template " + std::to_string(index) + " for mission " +
                         std::to_string(level_no) + "; the first template is used");
    // Raised on the first miss, so several spawners lacking a template produce one log line.
    warned_template_ = true;
    if (!prefabs_enemy_objs.empty() && prefabs_enemy_objs[0]) spawner.AI = prefabs_enemy_objs[0];
}

// A cover block carries drawn dressing for each look it can take, in children named "Dress_" and
// the material's last name (Dress_wood, Dress_stone, ...): the one of its new material is shown.
void show_cover_dressing(eng::GameObject& cover, const eng::AssetId& material) {
    // The last name is what follows the final slash: "covers/wood" gives "wood", which shows
    // Dress_wood. Without a slash, rfind returns npos and adding 1 wraps to 0, so the whole path
    // is used. The view points into material.path, which must outlive it.
    const std::string_view look = std::string_view(material.path).substr(material.path.rfind('/') + 1);
    eng::Transform& t = cover.transform();
    // Children without the prefix are left as they are. When no dressing matches the material, the
    // prefixed ones are all switched off.
    for (int i = 0; i < t.child_count(); ++i) {
        eng::GameObject* c = t.child(i);
        if (c && c->name().starts_with(cover_dressing_prefix))
            c->set_active(std::string_view(c->name()).substr(cover_dressing_prefix.size()) == look);
    }
}

void game_starter::give_cover_material(const Korvane::AISpawnManager& spawner, int index) {
    if (!has_index(texture_barrier, index)) {
        if (!warned_material_)
            eng::log_warning("game_starter: texture_barrier is empty; the covers keep their own material");
        warned_material_ = true;
        return;
    }
    // One index serves the whole list, so the covers of a spawner share a look. Empty references
    // are passed over silently, while a cover without a renderer is logged and keeps its dressing.
    for (const eng::ObjectRef& cover : spawner.my_cover) {
        auto* mesh = cover ? cover->get_component<eng::MeshRenderer>() : nullptr;
        if (mesh) {
            mesh->material = texture_barrier[index];
            show_cover_dressing(*cover, texture_barrier[index]);
        } else if (cover) {
            eng::log_warning("game_starter: cover " + cover->name() + " has no MeshRenderer");
        }
    }
}

void game_starter::prepare_fly_in() {
    // Looked up by tag, so a missing environment is treated here like a mission without a fly-in,
    // and the fly manager is switched off.
    array_start_pos* env = environment();
    if (!env || !env->isFlyLevel) {
        if (eng::GameObject* fly_manager = common::tagged("fly_manager")) fly_manager->set_active(false);
        return;
    }
    const int weapon = game_data::Instance()->get_ist_weapon_no();
    // The rig is picked by weapon number, not by mission: weapon 2 takes players_fly[2]. An empty
    // slot only costs the rig, since start_the_game goes by isFlyLevel and still runs the opening
    // fade.
    if (has_index(players_fly, weapon) && players_fly[weapon]) {
        eng::world().instantiate(players_fly[weapon]);
        return;
    }
    eng::log_warning("game_starter: players_fly has no rig for weapon " + std::to_string(weapon) +
                     "; the mission starts without the fly-in rig");
}

void game_starter::start_cut_scene() {
    array_start_pos* env = environment();
    if (!env || !env->is_cutscene) return;
    // The lookup includes inactive objects because the cut scene may be switched off until this
    // point, where an ordinary tag search could miss it.
    if (eng::GameObject* cut = eng::world().find_with_tag_including_inactive(tags::cut_scene))
        cut->set_active(true);
    // The environment's camera path is switched off for a cut scene mission, whether or not a cut
    // scene object was found.
    if (eng::GameObject* path = env->cameraPath.get()) path->set_active(false);
}

void game_starter::set_random_sounds_playing(bool on) {
    auto* sounds = common::tagged_component<eng::AudioSource>("random_sounds");
    if (!sounds) return;
    if (on) sounds->play();
    else sounds->stop();
}

void game_starter::on_enable() {
    gui_script = common::tagged_component<InGameGUI>(tags::ingamegui);
    if (InGameGUI* gui = gui_script.get()) gui->Mode = -1;
    else eng::log_warning("game_starter: no InGameGUI on an object tagged \"ingamegui\"");
    // The flag limits the freeze to the first enabling. A later one would set Mode to -1 again but
    // leave the time scale alone.
    if (!is_game_started) {
        is_game_started = true;
        eng::set_time_scale(0.0f);
    }
}

void game_starter::start() {
    // Found before Show_Banner, which does nothing while ads_obj is empty.
    ads_obj = eng::ObjectRef(common::tagged(tags::ads_obj));
    Show_Banner();
    if (InGameGUI* gui = gui_script.get()) gui->Mode = -1;
    run::soldier_killed = 0;
    show_mission_number();
    // once_called is still false only while the start button has not been used, so this request
    // belongs to the waiting start panel.
    if (ads_allowed_here() && !once_called && read_date_starter::dev_release && ads_obj &&
        keys::get(eng::store(), keys::playing_first_time) == 0)
        ads_obj->send_message(msg::show_vidnet_ad_dev);
}

void game_starter::show_mission_number() {
    eng::GameObject* o = level_show_text.get();
    eng::Text* text = o ? o->get_component<eng::Text>() : nullptr;
    if (text) text->set_text(std::to_string(run::level_no));
    else eng::log_warning("game_starter: level_show_text has no Text; the start panel shows no mission number");
}

bool game_starter::ads_allowed_here() const {
    // Refuses only when the stored country is exactly "Pakistan" and run::ignore_country is off;
    // an unset country passes. The banner methods do not consult this.
    return keys::get(eng::store(), keys::which_country) != "Pakistan" || run::ignore_country;
}

void game_starter::Show_Banner() {
    // Showing depends on the release flag and hiding does not, so a banner already up can be taken
    // down whatever the flag says.
    if (ads_obj && read_date::dev_release) ads_obj->send_message(msg::show_banner, "fb");
}

void game_starter::Hide_Banner() {
    if (ads_obj) ads_obj->send_message(msg::hide_banner);
}

// ---------------------------------------------------------------- start button

void game_starter::start_the_game() {
    // Checked before anything else, so a second press neither restarts the routine nor repeats the
    // start messages.
    if (once_called) return;
    Hide_Banner();
    once_called = true;
    // Undoes the zero time scale from on_enable; without it the mission would stay frozen after
    // the panel closes.
    eng::set_time_scale(1.0f);
    InGameGUI* gui = gui_script.get();
    array_start_pos* env = environment();
    // Read once and used twice: it holds back the controls just below and starts the flight
    // further down.
    const bool fly_level = env && env->isFlyLevel;
    if (gui) {
        gui->Mode = 0;
        // A fly-in hands the controls back with the gun, after the landing.
        if (!fly_level) gui->enable_para_objs();
    }
    common::send_to_first_tagged(tags::tut_manager, msg::custom_start);
    // The GUI supplies the routine but this component runs it, which is why the note on
    // set_enabled below matters.
    if (gui) start_routine(gui->permit_to_fire());
    if (level_no == 1) common::send_to_first_tagged(tags::interactive_sound, msg::play_go_sound);
    if (eng::GameObject* panel = start_panel.get()) panel->set_active(false);
    // Follows the hiding of the start panel, so the panel is gone by the time the screen is
    // covered in black.
    if (fly_level) start_fly_in();
    common::send_to_first_tagged(tags::env, msg::enable_next_wave);
    common::send_to_first_tagged(tags::main_camera, msg::Click);
    set_enabled(false);  // its timed call and routine keep running
    set_random_sounds_playing(true);
    eng::world().send_to_tagged(tags::heli_move, msg::hili_start);
}

void game_starter::start_fly_in() {
    // The rig's TowardsTarget answers this and starts flying; without a rig the mission goes on.
    common::send_to_first_tagged(tags::player_fly, msg::TurnAirParticlesOn);
    // The flight opens from black: the screen is covered at once and cleared half a second later.
    if (FadeManager* fade = common::tagged_component<FadeManager>(tags::fade_manager))
        if (eng::Image* image = fade->fadeImage.get()) image->color.a = 1.0f;
    // The delayed call finds its method by name, so send_fade_out_call must stay registered in
    // describe under this same message.
    invoke(msg::send_fade_out_call, 0.5);
}

// Ends the black cover set in start_fly_in; a scene without a fade manager has neither the cover
// nor a receiver for this.
void game_starter::send_fade_out_call() { common::send_to_first_tagged(tags::fade_manager, msg::FadeOut); }

MM_COMPONENT(game_starter)
