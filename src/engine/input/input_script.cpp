/*
 * Plays each gesture as queued events with a runner step after each, remembering the last pixel so
 * that a release lands where the finger last was.
 */
#include "engine/input/input_script.h"

namespace eng {

void InputScript::press(Vec2 pixel) {
    input().press_finger(finger_, pixel);
    last_ = pixel;
    runner_.step();
}

void InputScript::move(Vec2 pixel) {
    input().move_finger(finger_, pixel);
    last_ = pixel;
    runner_.step();
}

void InputScript::release() {
    input().release_finger(finger_, last_);
    runner_.step();
}

void InputScript::tap(Vec2 pixel) {
    press(pixel);
    release();
}

void InputScript::drag(Vec2 from, Vec2 to, int frames) {
    press(from);
    // From x 0 to 100 in 4 frames the moves land on 25, 50, 75 and 100; with 0 frames there are
    // none.
    for (int i = 1; i <= frames; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    release();
}

void InputScript::key(Key k) {
    input().press_key(k);
    runner_.step();
    input().release_key(k);
    runner_.step();
}

}  // namespace eng
