#include "game/weapons/golden/slow_motion.h"

#include "engine/describe.h"
#include "engine/statics.h"
#include "engine/world.h"

bool SlowMotion::is_slowmo = false;
bool SlowMotion::is_slowmo_in_process = false;

void SlowMotion::describe(eng::Describe<SlowMotion>& d) {
    d.field("bulletTimeAllowed", &SlowMotion::bulletTimeAllowed);
    d.method("StartSlowMo", &SlowMotion::StartSlowMo);
}

void SlowMotion::start() {
    is_slowmo = false;
    is_slowmo_in_process = false;
    speed = default_speed;
}

void SlowMotion::StartSlowMo(float N_speed) {
    is_slowmo = true;
    speed = N_speed;
}

void SlowMotion::update() {
    if (is_slowmo) take_request();
    if (eng::time_scale() == slow_scale) currentBulletTimer += eng::delta_time() * speed;
    if (currentBulletTimer > bulletTimeAllowed) {
        currentBulletTimer = 0.0f;
        eng::set_time_scale(1.0f);
        is_slowmo_in_process = false;
    }
    if (eng::time_scale() == 1.0f) is_slowmo_in_process = false;
}

// A request while time is already changed (the pulse itself included) puts it back to normal.
void SlowMotion::take_request() {
    if (eng::time_scale() != 1.0f) {
        eng::set_time_scale(1.0f);
    } else {
        eng::set_time_scale(slow_scale);
        is_slowmo_in_process = true;
    }
    is_slowmo = false;
}

MM_COMPONENT(SlowMotion)

static void reset_slow_motion_statics() {
    SlowMotion::is_slowmo = false;
    SlowMotion::is_slowmo_in_process = false;
}
MM_STATICS(reset_slow_motion_statics)
