#include "game/weapons/golden/slow_motion.h"

#include "engine/describe.h"
#include "engine/statics.h"
#include "engine/world.h"

bool SlowMotion::is_slowmo = false;
bool SlowMotion::is_slowmo_in_process = false;

void SlowMotion::describe(eng::Describe<SlowMotion>& d) {
    d.field("bulletTimeAllowed", &SlowMotion::bulletTimeAllowed);
    d.method<&SlowMotion::StartSlowMo>("StartSlowMo");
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
    if (currentBulletTimer > bulletTimeAllowed) end_pulse();
    // Normal time again, however it came back (a resume after a pause, the end of a golden
    // shot): the pulse is over and the next one gets its whole allowance.
    if (eng::time_scale() == 1.0f) {
        is_slowmo_in_process = false;
        currentBulletTimer = 0.0f;
    }
}

// A request at normal time starts the pulse; one while the pulse runs ends it. Any other time
// scale belongs to someone else (the pause, the start panel, the golden shot's flight, the
// focus effect): putting it back to 1 would unpause the game or cut that sequence short, so
// the request is dropped.
void SlowMotion::take_request() {
    is_slowmo = false;
    const float scale = eng::time_scale();
    if (scale == 1.0f) {
        eng::set_time_scale(slow_scale);
        is_slowmo_in_process = true;
    } else if (scale == slow_scale && is_slowmo_in_process) {
        end_pulse();
    }
}

void SlowMotion::end_pulse() {
    currentBulletTimer = 0.0f;
    eng::set_time_scale(1.0f);
    is_slowmo_in_process = false;
}

MM_COMPONENT(SlowMotion)

static void reset_slow_motion_statics() {
    SlowMotion::is_slowmo = false;
    SlowMotion::is_slowmo_in_process = false;
}
MM_STATICS(reset_slow_motion_statics)
