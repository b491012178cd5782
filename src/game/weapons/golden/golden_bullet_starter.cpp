/*
 * Sends the bullet off through messages to its own object: enabling it asks for the fire sound,
 * then start detaches both effects before launch shows the flash, begins the flight and asks for
 * the flight sound. The detaching has to come first, since launch only schedules the effects for
 * destruction and until then they would travel along as children of the bullet.
 */
#include "game/weapons/golden/golden_bullet_starter.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/messages.h"

void golden_bullet_starter::describe(eng::Describe<golden_bullet_starter>& d) {
    d.field("barrel_obj", &golden_bullet_starter::barrel_obj);
    d.field("muzzle", &golden_bullet_starter::muzzle);
    d.field("start", &golden_bullet_starter::start_point);
    d.field("end", &golden_bullet_starter::end_point);
    d.field("speed", &golden_bullet_starter::speed);
    d.method<&golden_bullet_starter::launch>("launch");
}

void golden_bullet_starter::on_enable() { game_object().send_message(msg::play_fire_sound); }

void golden_bullet_starter::start() {
    leave_behind(barrel_obj, "barrel_obj");
    leave_behind(muzzle, "muzzle");
    launch();
}

// The effects stay where the shot was fired while the bullet flies on.
void golden_bullet_starter::leave_behind(const eng::ObjectRef& effect, const char* what) {
    if (eng::GameObject* o = effect.get()) o->transform().set_parent(nullptr, true);
    else eng::log_warning("golden_bullet_starter on " + game_object().name() + ": no " + what + "; launched without it");
}

void golden_bullet_starter::launch() {
    reached = true;
    // An effect that is missing is skipped, so the flight messages still go out.
    if (eng::GameObject* flash = muzzle.get()) {
        flash->set_active(true);
        eng::destroy(*flash, muzzle_life);
    }
    game_object().send_message(msg::start_moving);
    if (eng::GameObject* smoke = barrel_obj.get()) eng::destroy(*smoke, barrel_life);
    game_object().send_message(msg::play_moving_sound);
}

MM_COMPONENT(golden_bullet_starter)
