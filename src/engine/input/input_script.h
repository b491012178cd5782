// Scripted input for tests and bots: each call queues events on the runner's
// world and steps it, so what a call describes has been handled (routed to the
// interface, seen by update) when it returns.
#pragma once
#include "engine/input/input.h"
#include "engine/math.h"
#include "engine/runner.h"

namespace eng {

class InputScript {
public:
    explicit InputScript(Runner& runner, int finger_id = 0) : runner_(runner), finger_(finger_id) {}

    // Press, one frame (began), release, one frame (ended): two frames.
    void tap(Vec2 pixel);
    void tap(float x, float y) { tap(Vec2(x, y)); }
    // Press at from and a frame; `frames` moves in even steps ending at to, a frame each;
    // release and a frame: frames + 2 frames in all.
    void drag(Vec2 from, Vec2 to, int frames);
    // The pieces, one frame each.
    void press(Vec2 pixel);
    void move(Vec2 pixel);
    void release();
    // Press, a frame, release, a frame.
    void key(Key k);

    Input& input() { return eng::input(runner_.world()); }

private:
    Runner& runner_;
    int finger_;
    Vec2 last_{0.0f};
};

}  // namespace eng
