#include "game/player/player_duck.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/messages.h"

void DuckManager::describe(eng::Describe<DuckManager>& d) {
    d.field("objToDuck", &DuckManager::objToDuck);
    d.field("up", &DuckManager::up);
    d.field("down", &DuckManager::down);
    d.field("speed", &DuckManager::speed);
    d.method<&DuckManager::DuckBehavior>(msg::DuckBehavior);
    d.method<&DuckManager::UpdateDuckPositions>("UpdateDuckPositions");
    d.method<&DuckManager::GetIfDucking>("GetIfDucking");
}

// The object whose arrival ends the movement. It must move with this one (be it
// or one of its children); one that does not would never arrive and keep the
// player moving forever, so this object itself is measured instead.
eng::GameObject& DuckManager::moved_reference() {
    eng::GameObject* o = objToDuck.get();
    if (o && (o == &game_object() || o->transform().is_child_of(game_object()))) return *o;
    if (!warned_no_reference_) {
        warned_no_reference_ = true;
        eng::log_warning("DuckManager on " + game_object().name() +
                         (o ? ": objToDuck does not move with it; measuring its own object"
                            : ": no objToDuck; moving its own object"));
    }
    return game_object();
}

void DuckManager::UpdateDuckPositions() {
    const eng::GameObject* u = up.get();
    const eng::GameObject* dn = down.get();
    if (!u || !dn) {
        eng::log_warning("DuckManager on " + game_object().name() + ": up or down point missing; duck points kept");
        return;
    }
    upPosition = u->transform().position();
    downPosition = dn->transform().position();
    points_refreshed_ = true;
}

// A press during a movement changes nothing. A press that starts a crouch while no
// duck points exist (nothing refreshed or set them: both still the world origin)
// ducks where the player stands now, never towards points it is not at.
void DuckManager::DuckBehavior() {
    if (canUpdateRun) return;
    if (!isDucking && ducks_in_place()) take_points_in_place();
    canUpdateRun = true;
}

bool DuckManager::ducks_in_place() const {
    if (points_refreshed_) return false;
    return in_place_ || (upPosition == eng::Vec3(0.0f) && downPosition == eng::Vec3(0.0f));
}

void DuckManager::take_points_in_place() {
    in_place_ = true;
    upPosition = moved_reference().transform().position();
    downPosition = upPosition - eng::Vec3(0.0f, duck_depth(), 0.0f);
}

// The height between the standing and the crouching point, when both exist and
// the crouch is below the stand; otherwise the default depth.
float DuckManager::duck_depth() const {
    const eng::GameObject* u = up.get();
    const eng::GameObject* dn = down.get();
    if (!u || !dn) return default_duck_depth;
    const float depth = u->transform().position().y - dn->transform().position().y;
    return depth > arrive_distance ? depth : default_duck_depth;
}

// This object is moved by the reference's step towards the goal, so a child
// used as the reference keeps its offset.
void DuckManager::update() {
    if (!canUpdateRun) return;
    eng::GameObject& reference = moved_reference();
    const eng::Vec3 goal = isDucking ? upPosition : downPosition;
    const eng::Vec3 from = reference.transform().position();
    const eng::Vec3 step = eng::move_towards(from, goal, speed * eng::delta_time()) - from;
    transform().set_position(transform().position() + step);
    if (eng::distance(reference.transform().position(), goal) >= arrive_distance) return;
    isDucking = !isDucking;
    canUpdateRun = false;
}

MM_COMPONENT(DuckManager)
