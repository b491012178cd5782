/*
 * Puts the player, and on fly levels the fly-in rig, at the poses the environment names. The
 * player is placed in awake() and again in start(), while the rig is placed once, in start(). Both
 * go through copy_pose, and a missing object or pose leaves things where they are.
 */
#include "game/common/array_start_pos.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"

// Pairs each public field with a name; a field added to the class needs its own line here to be
// described.
void array_start_pos::describe(eng::Describe<array_start_pos>& d) {
    d.field("player_start_pos", &array_start_pos::player_start_pos);
    d.field("isFlyLevel", &array_start_pos::isFlyLevel);
    d.field("player_fly_start_pos", &array_start_pos::player_fly_start_pos);
    d.field("is_cutscene", &array_start_pos::is_cutscene);
    d.field("cameraPath", &array_start_pos::cameraPath);
    d.field("gizmoToFollow", &array_start_pos::gizmoToFollow);
    d.field("enemy_spawners", &array_start_pos::enemy_spawners);
    d.field("array_enemy_pos", &array_start_pos::array_enemy_pos);
    d.field("rot_x_limits", &array_start_pos::rot_x_limits);
    d.field("should_not_fog", &array_start_pos::should_not_fog);
    d.field("is_static", &array_start_pos::is_static);
    d.field("level_text", &array_start_pos::level_text);
    d.field("rot_y_limits", &array_start_pos::rot_y_limits);
    d.field("speed_of_bird", &array_start_pos::speed_of_bird);
    d.field("speed_of_chasing", &array_start_pos::speed_of_chasing);
    d.field("objectiveTexts", &array_start_pos::objectiveTexts);
    d.field("Level_Type", &array_start_pos::Level_Type);
    d.field("NumOfTanks", &array_start_pos::NumOfTanks);
    d.field("level_sprite", &array_start_pos::level_sprite);
    d.field("level_elements", &array_start_pos::level_elements);
    d.field("total_time", &array_start_pos::total_time);
}

namespace {
// Takes over position and rotation only; the target's scale stays as it was.
void copy_pose(eng::GameObject& target, const eng::GameObject& pose) {
    target.transform().set_position_and_rotation(pose.transform().position(), pose.transform().rotation());
}
}  // namespace

// A missing pose is only logged: place_player() then does nothing and the player keeps its
// position.
void array_start_pos::awake() {
    if (!player_start_pos)
        eng::log_warning("array_start_pos on " + game_object().name() + ": player_start_pos is not set");
    place_player();
}

void array_start_pos::start() {
    // The flag defaults to true, so an environment that leaves it alone still looks for the rig.
    if (isFlyLevel) place_fly_rig();
    // Undoes whatever moved the player between the environment's creation and now.
    place_player();
}

void array_start_pos::place_player() {
    eng::GameObject* player = common::tagged(tags::player);
    eng::GameObject* pose = player_start_pos.get();
    if (player && pose) copy_pose(*player, *pose);
}

void array_start_pos::place_fly_rig() {
    eng::GameObject* rig = common::tagged("player_fly");
    eng::GameObject* pose = player_fly_start_pos.get();
    // The two warnings are independent, so a scene lacking both the rig and the pose logs both.
    if (!rig) eng::log_warning("Flying Robot not fouund!");
    if (!pose) eng::log_warning("pos not fouund!");
    if (rig && pose) copy_pose(*rig, *pose);
}

MM_COMPONENT(array_start_pos)
