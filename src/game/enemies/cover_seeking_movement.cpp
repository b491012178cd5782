/*
 * Moves a soldier by steering its NavMeshAgent and setting animator booleans, first wandering,
 * then fighting. While wandering it walks to a handed-out point, looks around and asks for the
 * next. start_firing ends that for good and asks for a firing position, where the soldier fires
 * from a blocker or runs to the side of a pillar, and after enough firing asks for another. Places
 * arrive through set_next_firing_pos and set_next_firing_pos_for_firing. update polls distances
 * and animator state tags, and the flags it sets decide which check acts next.
 */
#include "game/enemies/cover_seeking_movement.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/target_properties.h"
#include "game/common/tags.h"

namespace {
namespace p {
const eng::Name idle_look("idle_look"), look_here_there("look_here_there"), scared_run("scared_run"),
    after_fire_simple_run("after_fire_simple_run"), crouch("crouch"), one_frame("one_frame"),
    idle_pillar("idle_pillar"), after_pillar_run("after_pillar_run"), start_fire_for_pillar("start_fire_for_pillar");
}
namespace tag {
// Parameters are written and state tags are read back. Setting a boolean only requests a state, so
// the checks below wait for the tag before they treat the state as reached.
const eng::Name idle_look("idle_look_tag"), look_here_there("look_here_there_tag"), hit("hit_tag"),
    firing_stand("firing_stand_tag"), idle_for_pillar("idle_for_pillar");
}
const eng::Name wander_tag = tags::dest_wand, firing_tag("dest_pos"), player_tag("Player");

// The look of a wander point: 0 is "look_here_there", 1 is "idle_look".
eng::Name look_param(int which) { return which == 0 ? p::look_here_there : p::idle_look; }
// Must pair up with look_param: the tag tested here belongs to the state which that parameter
// requests.
eng::Name look_tag(int which) { return which == 0 ? tag::look_here_there : tag::idle_look; }
}  // namespace

void cover_seeking_movement::describe(eng::Describe<cover_seeking_movement>& d) {
    d.method<&cover_seeking_movement::start_firing>(msg::start_firing);
    d.method<&cover_seeking_movement::golden_shot_stop_navmesh_agent>(msg::golden_shot_stop_navmesh_agent);
    d.method<&cover_seeking_movement::move_next_target>("move_next_target");
    // This name is needed for more than outside messages: set_next_firing_pos_for_firing invokes
    // the method through it after a delay.
    d.method<&cover_seeking_movement::move_firing_positions>(msg::move_firing_positions);
    d.method<&cover_seeking_movement::stop_nav_mesh>("stop_nav_mesh");
}

// ---------------------------------------------------------------- set-up

void cover_seeking_movement::start() {
    // Must come first, since the request for a wander point goes through pos_dest, which is found
    // here.
    find_parts();
    ask_for_wander_point();
}

void cover_seeking_movement::find_parts() {
    anim = eng::Ref<eng::Animator>(enemies::first_animator(game_object()));
    navmesh = eng::Ref<eng::NavMeshAgent>(get_component<eng::NavMeshAgent>());
    en_dam = eng::Ref<enemy_damage>(get_component<enemy_damage>());
    eng::GameObject* wander = enemies::tagged(wander_tag);
    pos_dest = eng::Ref<position_distributor>(wander ? wander->get_component<position_distributor>() : nullptr);
    if (!pos_dest)
        eng::log_warning("enemy_movement1 on " + game_object().name() +
                         ": no position_distributor on an object tagged \"dest_wand\"; the soldier stands");
    player_look_pos = eng::ObjectRef(enemies::tagged(player_tag));
    get_destination_position_script();
}

dest_positions* cover_seeking_movement::get_destination_position_script() {
    // Looked up again on each call until it is found, so a dest_positions that appears after start
    // can still serve the first firing request.
    if (!dest_positions_script) {
        eng::GameObject* o = enemies::tagged(firing_tag);
        dest_positions_script = eng::Ref<dest_positions>(o ? o->get_component<dest_positions>() : nullptr);
    }
    return dest_positions_script.get();
}

void cover_seeking_movement::ask_for_wander_point() {
    if (position_distributor* d = pos_dest.get()) d->get_random_position(this, recieve_pos_wand);
}

void cover_seeking_movement::ask_for_firing_position() {
    if (dest_positions* d = get_destination_position_script()) {
        d->get_random_position_for_firing(this, recieve_pos_firing);
        return;
    }
    eng::log_warning("enemy_movement1 on " + game_object().name() +
                     ": no dest_positions on an object tagged \"dest_pos\"; the soldier holds its place");
}

void cover_seeking_movement::release_places() {
    // The places are given back before the indexes are cleared, because release needs the old
    // numbers. -1 stands for no place held.
    if (position_distributor* d = pos_dest.get()) d->release(recieve_pos_wand);
    if (dest_positions* d = dest_positions_script.get()) d->release(recieve_pos_firing);
    recieve_pos_wand = -1;
    recieve_pos_firing = -1;
}

// ---------------------------------------------------------------- places handed out

void cover_seeking_movement::set_next_firing_pos(eng::GameObject* position, int index) {
    // An alert can end a look around, and check_end_of_look then still asks for a wander point.
    // Dropping the answer here keeps it from pulling the soldier away from the fight.
    if (firing_mode_activated) return;
    target_transform = eng::ObjectRef(position);
    recieve_pos_wand = index;
    move_next_target();
}

void cover_seeking_movement::move_next_target() {
    if (stop_next_pos || is_soldier_dead) return;
    eng::GameObject* point = target_transform.get();
    if (!point) return;
    const eng::Vec3 at = point->transform().position();
    if (eng::NavMeshAgent* agent = navmesh.get()) {
        agent->set_destination(at);
        // halt_agent left the agent stopped at the last arrival, so a new destination alone would
        // not get it walking.
        agent->resume();
    }
    target_point_wand = at;
    has_wander_point_ = true;
}

void cover_seeking_movement::set_next_firing_pos_for_firing(eng::GameObject* position, int index) {
    recieve_pos_firing = index;
    target_transform_for_firing = eng::ObjectRef(position);
    // The target is stored now but read only when the delayed call runs, so a second place
    // arriving in between replaces the first.
    invoke(msg::move_firing_positions, firing_move_delay);
}

void cover_seeking_movement::move_firing_positions() {
    // Checked again here because the soldier may have died during the delay.
    if (is_soldier_dead || (en_dam && en_dam->is_dead)) return;
    if (firing_mode_activated) set_bool(p::scared_run, true);
    set_bool(p::crouch, false);
    eng::GameObject* point = target_transform_for_firing.get();
    if (!point) return;
    const eng::Vec3 at = point->transform().position();
    eng::NavMeshAgent* agent = navmesh.get();
    if (agent) agent->set_destination(at);
    // check_firing_arrival does nothing while this is set, so it must be cleared for the arrival
    // at the new place to be noticed.
    crouching = false;
    if (agent) agent->resume();
    target_point_firing = at;
    has_firing_point = true;
}

// ---------------------------------------------------------------- alert and stops

void cover_seeking_movement::start_firing() {
    if (is_soldier_dead || (en_dam && en_dam->is_dead)) return;
    set_bool(p::after_fire_simple_run, false);
    set_bool(p::look_here_there, false);
    set_bool(p::idle_look, false);
    set_bool(p::scared_run, true);
    firsttime_look_towards_player_bool = true;
    firing_mode_activated = true;
    // Blocks move_next_target, which can also be called as a message, from sending the soldier
    // back to wandering.
    stop_next_pos = true;
    if (!state_tagged(tag::hit)) set_bool(p::scared_run, true);
    // Despite its name, this flag has to be true for the first alert to get through and is cleared
    // by it. Later alerts set the animation again but do not ask for a second position.
    if (!is_firing_mode_already_on) return;
    is_firing_mode_already_on = false;
    firsttime_look_towards_player_bool = true;
    ask_for_firing_position();
}

void cover_seeking_movement::golden_shot_stop_navmesh_agent() {
    // Only the agent halts; the mode flags stay, so the next move order sets the soldier walking
    // again.
    if (eng::NavMeshAgent* agent = navmesh.get()) halt_agent(*agent);
}

void cover_seeking_movement::halt_agent(eng::NavMeshAgent& agent) {
    agent.reset_path();
    agent.stop();
}

// For a living soldier this only drops the current path. Once is_soldier_dead is set it also
// removes the agent and disables the component, so the caller must set that flag first, as update
// does.
void cover_seeking_movement::stop_nav_mesh() {
    eng::NavMeshAgent* agent = navmesh.get();
    if (agent && agent->has_path()) {
        agent->stop();
        agent->reset_path();
    }
    if (!is_soldier_dead) return;
    // A body leaves the crowd and this component rests.
    if (agent) {
        agent->set_enabled(false);
        eng::destroy(*agent);
    }
    // The other methods test this reference before using the agent, so clearing it turns their
    // agent steps into no-ops.
    navmesh.reset();
    set_enabled(false);
}

// ---------------------------------------------------------------- the frame

void cover_seeking_movement::update() {
    if (!is_soldier_dead && en_dam && en_dam->is_dead) {
        is_soldier_dead = true;
        stop_nav_mesh();
    }
    if (is_soldier_dead) return;
    // The order lets one frame carry a step on: a pillar confirmed in check_firing_arrival starts
    // its side run in start_pillar_run straight away.
    check_wander_arrival();
    check_end_of_look();
    check_firing_arrival();
    start_pillar_run();
    check_pillar_arrival();
    count_pillar_firing();
    count_blocker_firing();
}

void cover_seeking_movement::check_wander_arrival() {
    // The distance is tested only once every check_frames frames.
    if (++counter < check_frames) return;
    counter = 0;
    if (!has_wander_point_ || seeing_around || firing_mode_activated) return;
    if (distance_to(target_point_wand) > arrival_distance) return;
    if (eng::NavMeshAgent* agent = navmesh.get()) halt_agent(*agent);
    set_bool(look_param(altering_look_here_there), true);
    // Until the animator reports the look state, seeing_around stays false and the arrival steps
    // repeat at the next check.
    if (state_tagged(look_tag(altering_look_here_there))) seeing_around = true;
}

void cover_seeking_movement::check_end_of_look() {
    if (!seeing_around || state_tagged(look_tag(altering_look_here_there))) return;
    seeing_around = false;
    // The boolean must be cleared before the index flips, or the wrong one would be switched off:
    // with index 0, look_here_there is cleared and the next stop uses idle_look.
    set_bool(look_param(altering_look_here_there), false);
    altering_look_here_there = altering_look_here_there == 0 ? 1 : 0;
    ask_for_wander_point();
}

void cover_seeking_movement::check_firing_arrival() {
    if (++counter_firing_mode < check_frames) return;
    counter_firing_mode = 0;
    // A pillar being worked runs its own course (its side run leaves this spot).
    if (!has_firing_point || crouching || pillar_bool) return;
    if (distance_to(target_point_firing) > arrival_distance) return;
    eng::NavMeshAgent* agent = navmesh.get();
    if (agent) halt_agent(*agent);
    set_bool(p::after_fire_simple_run, false);
    set_bool(p::scared_run, false);
    eng::GameObject* spot = target_transform_for_firing.get();
    target_properties* props = spot ? spot->get_component<target_properties>() : nullptr;
    // A spot marked as both blocker and pillar is treated as a blocker. One marked as neither gets
    // no pose here and waits for the firing state below.
    if (props && props->is_blocker) {
        set_bool(p::crouch, true);
        set_bool(p::one_frame, true);
        set_bool(p::after_fire_simple_run, false);
    } else if (props && props->is_pillar) {
        target_pro_script = eng::Ref<target_properties>(props);
        set_bool(p::crouch, false);
        set_bool(p::idle_pillar, true);
        if (agent) halt_agent(*agent);
        if (state_tagged(tag::idle_for_pillar)) pillar_bool = true;
    }
    // Means that the firing state has been confirmed, whether or not the soldier crouches. Until
    // then the arrival steps repeat at each check.
    if (state_tagged(tag::firing_stand)) crouching = true;
}

void cover_seeking_movement::start_pillar_run() {
    // Without one_time the path would be reset and set anew every frame while pillar_bool holds.
    if (!pillar_bool || one_time) return;
    one_time = true;
    target_properties* props = target_pro_script.get();
    eng::GameObject* side = props ? props->get_pillar_new_destination() : nullptr;
    if (!side) {
        eng::log_warning("enemy_movement1 on " + game_object().name() +
                         ": the pillar has no pillar_new_destination; the soldier fires from the pillar itself");
        side = target_transform_for_firing.get();
    }
    rec_pos_pillar = eng::ObjectRef(side);
    // side can still be null here if the firing position itself is gone; then the animation
    // changes but no path is set.
    if (eng::NavMeshAgent* agent = navmesh.get(); agent && side) {
        agent->reset_path();
        agent->set_destination(side->transform().position());
        agent->resume();
    }
    set_bool(p::idle_pillar, false);
    set_bool(p::after_pillar_run, true);
}

void cover_seeking_movement::check_pillar_arrival() {
    if (!pillar_bool) return;
    if (++counter_pillar < check_frames) return;
    counter_pillar = 0;
    eng::GameObject* side = rec_pos_pillar.get();
    // No side position, or a distance equal to the limit, counts as not there yet, and the test
    // repeats after another check_frames frames.
    if (!side || distance_to(side->transform().position()) >= pillar_arrival_distance) return;
    if (eng::GameObject* player = player_look_pos.get()) enemies::face_flat(transform(), player->transform().position());
    if (eng::NavMeshAgent* agent = navmesh.get()) halt_agent(*agent);
    set_bool(p::after_pillar_run, false);
    set_bool(p::start_fire_for_pillar, true);
    set_bool(p::one_frame, true);
    if (state_tagged(tag::firing_stand)) pillar_check = true;
}

void cover_seeking_movement::count_pillar_firing() {
    if (pillar_bool && pillar_check && !state_tagged(tag::firing_stand)) {
        turn_to_player_once();
        ++fifteen_times_pillar;
        set_bool(p::crouch, false);
    }
    if (fifteen_times_pillar < fire_cycles) return;
    fifteen_times_pillar = 0;
    // check_firing_arrival skips its work while pillar_bool is set, so it must be cleared before
    // the soldier heads for another place.
    pillar_bool = false;
    leave_firing_position();
}

void cover_seeking_movement::count_blocker_firing() {
    if (crouching && !state_tagged(tag::firing_stand)) {
        turn_to_player_once();
        // Leaving the firing state counts as one cycle. Clearing this flag lets
        // check_firing_arrival, still within range of the same spot, set the crouch again; when
        // the firing state returns the flag is set and the next exit counts as cycle two.
        crouching = false;
        ++fifteen_times;
        set_bool(p::crouch, false);
    }
    if (fifteen_times < fire_cycles) return;
    fifteen_times = 0;
    crouching = false;
    leave_firing_position();
}

void cover_seeking_movement::leave_firing_position() {
    set_bool(p::one_frame, false);
    set_bool(p::start_fire_for_pillar, false);
    set_bool(p::after_fire_simple_run, true);
    // Nothing here sets the speed back, so the agent keeps it for later moves as well.
    if (eng::NavMeshAgent* agent = navmesh.get()) agent->speed = leave_speed;
    ask_for_firing_position();
}

void cover_seeking_movement::turn_to_player_once() {
    if (!firsttime_look_towards_player_bool) return;
    // Only start_firing sets this again, so the soldier turns here once per alert, not at every
    // cycle.
    firsttime_look_towards_player_bool = false;
    if (eng::GameObject* player = player_look_pos.get()) enemies::face_flat(transform(), player->transform().position());
}

// ---------------------------------------------------------------- helpers

void cover_seeking_movement::set_bool(eng::Name param, bool value) {
    if (eng::Animator* a = anim.get()) a->set_bool(param, value);
}

bool cover_seeking_movement::state_tagged(eng::Name state_tag) {
    eng::Animator* a = anim.get();
    // Without an animator no state is ever confirmed, so neither a look around nor a firing cycle
    // gets under way.
    return a && a->current_state(0).is_tag(state_tag);
}

float cover_seeking_movement::distance_to(eng::Vec3 point) const { return eng::distance(transform().position(), point); }

// Registered under the name that the warnings above also use, which differs from the class name.
MM_COMPONENT_NAMED(cover_seeking_movement, "enemy_movement1")
