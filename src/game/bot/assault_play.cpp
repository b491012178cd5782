/*
 * Works the assault mission's buttons with a single finger. before_aim lifts a finished tap, then
 * tries advancing, ducking and changing weapon in that order; the first to land a tap ends the
 * turn, and one that cannot tap lets the next try. All three press through tap, whose
 * release_frame_ holds back further taps until the finger is up. World objects are looked up
 * afresh on each call, so only the release frame and the last weapon change carry over between
 * frames.
 */
#include "game/bot/assault_play.h"

#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/assault/assault_loadout.h"
#include "game/assault/assault_points.h"
#include "game/assault/gun_activation.h"
#include "game/assault/gun_controller.h"
#include "game/common/tags.h"
#include "game/mission/in_game_gui.h"
#include "game/player/player_duck.h"
#include "game/player/scripted/assault_advance.h"

namespace bot {
namespace {

constexpr int rifle_slot = 1, shotgun_slot = 2;

const Gun_Controller* weapon_in(const Gun_Activation& slots, int slot) {
    const eng::GameObject* w = slots.slot(slot);
    return w ? w->get_component<Gun_Controller>() : nullptr;
}

int magazine(const Gun_Activation& slots, int slot) {
    const Gun_Controller* g = weapon_in(slots, slot);
    return g ? g->clip : 0;
}

// The reserve counts too, so a weapon with an empty magazine passes as long as it can be reloaded;
// a slot without a gun does not.
bool has_cartridges(const Gun_Activation& slots, int slot) {
    const Gun_Controller* g = weapon_in(slots, slot);
    return g && g->clip + g->AmmoReserve > 0;
}

}  // namespace

void AssaultPlay::before_aim(const InGameGUI& gui, const eng::GameObject* target, int frame) {
    eng::Input& in = eng::input();
    if (release_frame_ == frame) in.release_finger(finger);
    // A tap in frame 10 sets release_frame_ to 11. Frame 11 lifts the finger and still returns
    // here, so the next tap comes in frame 12 at the earliest.
    if (release_frame_ >= frame) return;  // one tap at a time
    if (!eng::world().find_object_of_type<assault_loadout>()) return;
    if (advance(frame)) return;
    if (duck(gui, frame)) return;
    choose_weapon(target, frame);
}

bool AssaultPlay::tap(const eng::GameObject* widget, int frame) {
    const auto* rect = widget ? widget->get_component<eng::RectTransform>() : nullptr;
    if (!rect || !widget->active_in_hierarchy()) return false;
    eng::input().press_finger(finger, rect->screen_rect().center());
    release_frame_ = frame + 1;
    return true;
}

bool AssaultPlay::advance(int frame) {
    const assault_points* points = eng::world().find_object_of_type<assault_points>();
    return points && points->advance_offered() && tap(points->advance_button.get(), frame);
}

// Down behind the wall while the magazine fills; up again once it is full.
bool AssaultPlay::duck(const InGameGUI& gui, int frame) {
    const eng::GameObject* player = eng::world().find_with_tag(tags::player);
    const DuckManager* ducking = player ? player->get_component<DuckManager>() : nullptr;
    const AssaultAdvance* mover = player ? player->get_component<AssaultAdvance>() : nullptr;
    const assault_loadout* loadout = eng::world().find_object_of_type<assault_loadout>();
    const Gun_Controller* out = loadout ? loadout->weapon_out() : nullptr;
    if (!ducking || !out || ducking->canUpdateRun || (mover && mover->start_moving)) return false;
    const bool wants_down = out->reloading();
    // Reloading while up, or not reloading while down, earns a tap; when the two agree, before_aim
    // moves on to choose_weapon.
    if (wants_down == ducking->isDucking) return false;
    return tap(gui.game_object().transform().find("Controls/DuckButton"), frame);
}

bool AssaultPlay::choose_weapon(const eng::GameObject* target, int frame) {
    const assault_loadout* loadout = eng::world().find_object_of_type<assault_loadout>();
    const Gun_Activation* slots = loadout ? loadout->slots() : nullptr;
    const eng::Camera* cam = eng::Camera::main();
    if (!slots || !cam || !target || frame - last_switch_frame_ < switch_pause_frames) return false;
    const Gun_Controller* out = loadout->weapon_out();
    if (!out || out->reloading()) return false;  // a weapon half reloaded is kept
    const float d = glm::distance(cam->transform().position(), target->transform().position());
    const int current = slots->active_slot();
    const int other = current == rifle_slot ? shotgun_slot : rifle_slot;
    // Distance only makes the first choice: 14.9 gives the shotgun, 15.0 the rifle. The magazine
    // checks below can overrule it.
    int wanted = d < shotgun_reach ? shotgun_slot : rifle_slot;
    // A loaded weapon beats one that would have to reload first; drawing the other is quicker.
    if (magazine(*slots, wanted) == 0 && magazine(*slots, current) > 0) wanted = current;
    if (magazine(*slots, current) == 0 && magazine(*slots, other) > 0) wanted = other;
    // Both empty: the rifle's is the magazine worth reloading.
    if (magazine(*slots, current) == 0 && magazine(*slots, other) == 0) wanted = rifle_slot;
    // With both magazines empty, no rifle reserve and 8 shotgun rounds in reserve, the rifle
    // chosen above gives way to the shotgun. The next line checks again, since the replacement may
    // have nothing left either.
    if (!has_cartridges(*slots, wanted)) wanted = wanted == current ? other : current;
    if (wanted == current || !has_cartridges(*slots, wanted)) return false;
    const eng::GameObject* button = loadout->weapon_picture.get();
    if (!tap(button, frame)) return false;
    // Set only after a landed tap, so a hidden picture does not start the pause.
    last_switch_frame_ = frame;
    return true;
}

}  // namespace bot
