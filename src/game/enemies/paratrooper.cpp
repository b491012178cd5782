// The paratrooper form of enemy_controller: the drop from above its place, the
// descent on every fifth frame, the landing and the fall of a dead one.
#include "engine/physics/rigidbody.h"
#include "engine/world.h"
#include "game/enemies/controller_soldiers.h"
#include "game/enemies/enemy_common.h"

void enemy_controller::lift_to_drop_height() {
    const eng::Vec3 placed = transform().position();
    target_point = placed - eng::Vec3(0.0f, landing_offset, 0.0f);
    transform().set_position(placed + eng::Vec3(0.0f, drop_height, 0.0f));
}

// One frame's worth of descent every fifth frame keeps the float slow.
void enemy_controller::descend() {
    if (++counter < descent_frame_step) return;
    counter = 0;
    eng::Transform& t = transform();
    t.set_position(eng::move_towards(t.position(), target_point, descent_speed * eng::delta_time()));
    enemies::face_flat(t, player_pos);
    if (landing_ || eng::distance(t.position(), target_point) > landed_within) return;
    landing_ = true;
    if (eng::GameObject* canopy = parachute_obj.get()) canopy->set_active(false);
    start_routine(land());
}

eng::Routine enemy_controller::land() {
    co_await eng::wait_seconds(open_fire_after_landing);
    if (is_dead) co_return;
    is_running = false;
    current_animation = clip_name(shooting_clip);
}

void enemy_controller::fall_when_dead() {
    if (!is_dead || !is_paratrooper) return;
    if (eng::GameObject* canopy = parachute_obj.get()) canopy->set_active(false);
    if (fallen_) return;
    fallen_ = true;
    make_physical();
}
