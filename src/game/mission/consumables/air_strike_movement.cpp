/*
 * Flies the aircraft past the player in a straight line and begins the strike on the first frame
 * it moves. start() works out both ends of the path and schedules make_runable; once can_move is
 * set, update() advances the aircraft and calls begin_run a single time, guarded by
 * call_destruction. The hits then run in a routine spread over many frames, whatever point the
 * flight has reached.
 */
#include "game/mission/consumables/air_strike_movement.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

namespace {
const eng::Name strike_message("die_with_air_strike");

// Sends the strike to each of the objects still there, waiting between hits.
eng::Routine hit_each(std::vector<eng::ObjectRef> targets) {
    // The list is held by value, so it lasts as long as the routine. Each reference is resolved
    // only at its turn, since a target may vanish during the waits.
    for (const eng::ObjectRef& target : targets) {
        eng::GameObject* object = target.get();
        if (!object) continue;
        object->send_message(strike_message);
        co_await eng::wait_seconds(air_strike_movement::hit_interval);
    }
}

std::vector<eng::ObjectRef> tagged_now(const char* tag) {
    std::vector<eng::ObjectRef> found;
    eng::world().find_all_with_tag(eng::Name(tag), found);
    return found;
}
}  // namespace

void air_strike_movement::describe(eng::Describe<air_strike_movement>& d) {
    d.field("fly_by_clip", &air_strike_movement::fly_by_clip);
    d.method<&air_strike_movement::make_runable>(msg::make_runable);
    d.method<&air_strike_movement::destroy_all_enemies>("destroy_all_enemies");
    d.method<&air_strike_movement::destroy_heli>("destroy_heli");
}

void air_strike_movement::start() {
    if (eng::GameObject* player = common::tagged(tags::player)) {
        player_trans = player->ref();
        const eng::Vec3 aim = player->transform().position();
        const eng::Vec3 d = transform().inverse_transform_direction(eng::vec_forward);
        // With the player at the origin and d along z, the path runs from z = -50 to z = 150: 200
        // units at 120 per second, about 1.7 s of flight.
        start_pos = aim - d * lead_in;
        final_pos = aim + d * run_out;
        transform().set_position(start_pos);
        transform().look_at(aim);
        common::send_to_first_tagged(tags::interactive_sound, msg::play_request_air_support);
        invoke(msg::make_runable, wait_before_run);
    } else {
        eng::log_warning("Player not found");
    }
    // Counted from here, so the 8 s include the 1.5 s wait, and an aircraft that found no player
    // is removed too.
    eng::destroy(game_object(), life_time);
}

void air_strike_movement::update() {
    if (!can_move || !player_trans) return;
    const eng::Vec3 next = eng::move_towards(transform().position(), final_pos, speed * eng::delta_time());
    transform().set_position(next);
    if (!call_destruction) begin_run();
}

void air_strike_movement::begin_run() {
    call_destruction = true;
    destroy_heli();
    start_routine(destroy_all_enemies());
    if (eng::GameObject* camera = common::tagged(tags::main_camera)) {
        if (eng::CameraShake* shake = camera->get_component<eng::CameraShake>()) shake->shake();
        if (eng::AudioSource* voice = camera->get_component<eng::AudioSource>(); voice && !fly_by_clip.empty())
            voice->play_one_shot(fly_by_clip);
    }
}

eng::Routine air_strike_movement::destroy_all_enemies() {
    co_await hit_each(tagged_now("AI"));
    // The decoys are looked up only after the first pass ends, so ones that appear during it are
    // hit as well.
    co_await hit_each(tagged_now("dummy_player"));
}

void air_strike_movement::destroy_heli() {
    std::vector<eng::ObjectRef> vehicles;
    eng::world().find_all_with_tag(tags::enemy, vehicles);
}

MM_COMPONENT(air_strike_movement)
