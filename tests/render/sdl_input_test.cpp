// SDL's events through the window's input bridge: the desktop bindings' keys,
// the right button and the wheel arrive in the engine's input as the game reads them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/runner.h"
#include "render/sdl_input.h"

namespace {

using eng::Key;
using eng::PointerButton;

struct Bridge : ::testing::Test {
    // Declaration order matters: in refers into the runner's world and bridge holds on to in, so r
    // must be built first and destroyed last.
    eng::Runner r;
    eng::Input& in = eng::input(r.world());
    render::SdlInputBridge bridge{in};

    // The height of 800 is what the button test's flipped y coordinates are worked out from.
    void SetUp() override { bridge.set_window_size(1280, 800); }
    void key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        bridge.handle(e);
    }
    // Here y is the notch count as SDL reports it; the direction field alone says whether the sign
    // is to be reversed.
    void wheel(int y, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        bridge.handle(e);
    }
    void button(Uint8 which, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which;
        e.button.x = x;
        e.button.y = y;
        bridge.handle(e);
    }
};

TEST_F(Bridge, TheBindingsKeysArriveByTheirNames) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    const Case cases[] = {{SDLK_SPACE, Key::space}, {SDLK_r, Key::r},           {SDLK_c, Key::c},
                          {SDLK_LCTRL, Key::left_ctrl}, {SDLK_RCTRL, Key::right_ctrl}, {SDLK_1, Key::num1},
                          {SDLK_2, Key::num2}, {SDLK_ESCAPE, Key::escape},     {SDLK_g, Key::g},
                          {SDLK_h, Key::h},         {SDLK_t, Key::t}};
    // Press and release are each followed by their own step, so they fall into different frames
    // and key_down and key_up are both read right after the step that took them in.
    for (const Case& c : cases) {
        key(c.sym, true);
        key(c.sym, true, true);  // the key's own repeats are not presses
        r.step();
        EXPECT_TRUE(in.key_down(c.key)) << SDL_GetKeyName(c.sym);
        key(c.sym, false);
        r.step();
        EXPECT_TRUE(in.key_up(c.key)) << SDL_GetKeyName(c.sym);
    }
}

TEST_F(Bridge, TheWheelCountsNotchesAndAFlippedWheelIsTurnedBack) {
    // Notches add up within a frame: 1 + 2 gives 3. The flipped notch then reads -1 rather than 2,
    // which shows that the sum starts again with each step.
    wheel(1);
    wheel(2);
    r.step();
    EXPECT_FLOAT_EQ(in.wheel(), 3.0f);
    wheel(1, true);
    r.step();
    EXPECT_FLOAT_EQ(in.wheel(), -1.0f);
}

TEST_F(Bridge, TheRightButtonIsNoFingerAndItsPositionIsFromTheBottom) {
    // With the mouse standing in for a finger, the touch count of 0 below shows that the right
    // button is left out of that, not that the mode is off.
    in.set_mouse_as_finger(true);
    button(SDL_BUTTON_RIGHT, true, 100, 200);
    r.step();
    EXPECT_TRUE(in.button_down(PointerButton::right));
    // SDL counts y from the top and the engine from the bottom: 800 - 200 = 600.
    EXPECT_EQ(in.button_press_position(PointerButton::right), eng::Vec2(100, 600));
    EXPECT_EQ(in.touch_count(), 0);
    button(SDL_BUTTON_RIGHT, false, 100, 200);
    // The left button does become a touch, the only one, at 800 - 790 = 10 from the bottom.
    button(SDL_BUTTON_LEFT, true, 10, 790);
    r.step(2);
    EXPECT_TRUE(in.button_held(PointerButton::left));
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).position, eng::Vec2(10, 10));
}

}  // namespace
