/*
 * Shows a button while the terminal may be used and, once it is pressed, slides the player in a
 * straight line from his place to spot. update advances the walk every frame but refreshes the
 * button only every sixth. walk_to_terminal records the starting place and height that walk_step
 * then works from, and walking_ keeps the button hidden until the walk ends.
 */
#include "game/vehicles/terminal_approach.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/common/living_soldiers.h"
#include "game/common/tags.h"
#include "game/enemies/wave_manager.h"
#include "game/vehicles/computer_controller.h"

void terminal_approach::describe(eng::Describe<terminal_approach>& d) {
    d.field("button", &terminal_approach::button);
    d.field("spot", &terminal_approach::spot);
    d.field("walk_seconds", &terminal_approach::walk_seconds);
    d.method<&terminal_approach::walk_to_terminal>(terminal_msg::walk_to_terminal);
}

bool terminal_approach::terminal_waits() const {
    const computer_controller* terminal = get_component<computer_controller>();
    return terminal && terminal->once_computer;
}

bool terminal_approach::offered() const {
    if (walking_ || !terminal_waits()) return false;
    if (hud_link::mode(common::tagged(tags::ingamegui)) != hud_link::in_play) return false;
    // others_producing may be unset, which counts as no further soldiers coming.
    const bool more_coming = Wave_manager::others_producing && Wave_manager::others_producing();
    return common::soldiers_alive() == 0 && !more_coming;
}

void terminal_approach::update() {
    if (walking_) walk_step();
    if (++counter_ < check_frames) return;
    counter_ = 0;
    if (eng::GameObject* b = button.get()) b->set_active(offered());
}

void terminal_approach::walk_to_terminal() {
    // The button can be a few frames out of date, so the conditions are tested again when it is
    // pressed.
    if (!offered()) return;
    eng::GameObject* player = common::tagged(tags::player);
    if (!player || !spot.get()) {
        eng::log_warning("terminal_approach on " + game_object().name() + ": no player or no spot; nobody walks");
        return;
    }
    player_ = player->ref();
    from_ = player->transform().position();
    eye_height_ = height_above_ground(from_);
    walked_ = 0.0f;
    walking_ = true;
    if (eng::GameObject* b = button.get()) b->set_active(false);
}

// How high the player stands over the ground under him (his post may stand on a rise
// above the terminal's ground); 0 when there is no ground under him.
float terminal_approach::height_above_ground(eng::Vec3 at) {
    const unsigned ground = 1u << eng::layer_from_name("Ground");
    const auto hit = eng::physics().raycast(at, {0.0f, -1.0f, 0.0f}, ground_probe, ground);
    return hit ? at.y - hit->point.y : 0.0f;
}

// The player keeps his height over the ground: at the terminal he stands as high
// over its spot as he stood over his post.
void terminal_approach::walk_step() {
    eng::GameObject* player = player_.get();
    const eng::GameObject* to = spot.get();
    if (!player || !to) {
        walking_ = false;
        return;
    }
    walked_ += eng::delta_time();
    // After 0.3 of 1.2 seconds the share is 0.25; the cap at 1 prevents overshooting, and a
    // walk_seconds of zero or less arrives in one step.
    const float share = walk_seconds > 0.0f ? std::min(walked_ / walk_seconds, 1.0f) : 1.0f;
    eng::Vec3 goal = to->transform().position();
    // With a height of 1.7 and a spot at y 2 he ends at 3.7; a height of 0, as when no ground was
    // found, keeps his starting y.
    goal.y = eye_height_ > 0.0f ? goal.y + eye_height_ : from_.y;
    player->transform().set_position(from_ + (goal - from_) * share);
    if (share >= 1.0f) walking_ = false;
}

MM_COMPONENT(terminal_approach)
