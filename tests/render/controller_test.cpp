// A game controller through SDL's event queue into the window's input bridge (no device:
// the events are pushed as SDL would send them), and its bindings in mission 1, each
// pressing the HUD's own button.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/in_game_gui.h"
#include "game/player/mouse_look.h"
#include "game/player/player_duck.h"
#include "game/player/stick_look.h"
#include "game/weapons/gun.h"
#include "game/weapons/weapon_holder.h"
#include "render/sdl_input.h"
#include "support/mission_start.h"

namespace {

using eng::Key;

struct Pad {
    eng::Runner& r;
    render::SdlInputBridge bridge;

    Pad(eng::Runner& runner, eng::Input& in) : r(runner), bridge(in) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~Pad() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    // Everything pushed so far goes through SDL's queue into the bridge, then `frames` frames run.
    void deliver(int frames = 1) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) bridge.handle(e);
        r.step(frames);
    }
    void button(Uint8 b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = b;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void axis(Uint8 a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = a;
        e.caxis.value = value;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void device(Uint32 type, Sint32 which) {
        SDL_Event e{};
        e.type = type;
        e.cdevice.which = which;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void tap(Uint8 b, int frames_after = 1) {
        button(b, true);
        deliver();
        button(b, false);
        deliver(frames_after);
    }
};

struct ControllerBridge : ::testing::Test {
    eng::Runner r;
    eng::Input& in = eng::input(r.world());
    Pad pad{r, in};
};

TEST_F(ControllerBridge, ButtonsArriveAsPadKeys) {
    const std::pair<Uint8, Key> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::pad_a},           {SDL_CONTROLLER_BUTTON_B, Key::pad_b},
        {SDL_CONTROLLER_BUTTON_X, Key::pad_x},           {SDL_CONTROLLER_BUTTON_Y, Key::pad_y},
        {SDL_CONTROLLER_BUTTON_START, Key::pad_start},   {SDL_CONTROLLER_BUTTON_BACK, Key::pad_back},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::pad_left_shoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::pad_right_shoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::pad_up},    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::pad_left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::pad_right}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::pad_down},
    };
    for (const auto& [b, k] : cases) {
        pad.button(b, true);
        pad.deliver();
        EXPECT_TRUE(in.key_down(k)) << eng::key_name(k);
        pad.button(b, false);
        pad.deliver();
        EXPECT_TRUE(in.key_up(k)) << eng::key_name(k);
    }
}

// A trigger is pressed past half way and let go only below a lower mark, so a finger resting
// near the middle does not chatter; the right stick's y is turned so that up is positive.
TEST_F(ControllerBridge, TriggersPressWithHysteresisAndTheStickLooksUpPositive) {
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000);
    pad.deliver();
    EXPECT_FALSE(in.key_held(Key::pad_right_trigger));
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);
    pad.deliver();
    EXPECT_TRUE(in.key_down(Key::pad_right_trigger));
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 13000);  // above the release mark
    pad.deliver();
    EXPECT_TRUE(in.key_held(Key::pad_right_trigger));
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000);
    pad.deliver();
    EXPECT_TRUE(in.key_up(Key::pad_right_trigger));

    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // the left stick does not look
    pad.deliver();
    EXPECT_EQ(in.stick(), eng::Vec2(1.0f, 1.0f));
}

// A controller that cannot be opened is reported and ignored; one pulled out lets go of
// everything it held, so the rifle does not fire on and the view does not turn on by itself.
TEST_F(ControllerBridge, UnpluggingReleasesWhatWasHeldAndAnUnknownDeviceIsHarmless) {
    pad.device(SDL_CONTROLLERDEVICEADDED, 57);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, -20000);
    pad.deliver();
    EXPECT_TRUE(in.key_held(Key::pad_left_trigger));
    EXPECT_TRUE(in.key_held(Key::pad_a));
    EXPECT_LT(in.stick().x, -0.5f);
    pad.device(SDL_CONTROLLERDEVICEREMOVED, 57);
    pad.deliver();
    EXPECT_FALSE(in.key_held(Key::pad_left_trigger));
    EXPECT_FALSE(in.key_held(Key::pad_a));
    EXPECT_EQ(in.stick(), eng::Vec2(0.0f));
}

// The stick's speed: nothing inside the dead zone, small deflections slow (the curve), and a
// stick held far over turns faster the longer it is held, up to its ceiling; let go, it starts over.
TEST(StickLook, DeadZoneCurveAndAcceleration) {
    look::StickLook s;
    const float dt = 1.0f / 60.0f;
    EXPECT_EQ(look::stick_drag(s, {0.1f, 0.05f}, dt), eng::Vec2(0.0f));
    const float half = glm::length(look::stick_drag(s, {0.5f, 0.0f}, dt));
    look::StickLook fresh;
    const float full = glm::length(look::stick_drag(fresh, {1.0f, 0.0f}, dt));
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, full * 0.5f * 0.5f + 1e-3f) << "the curve keeps half a deflection well under half the speed";
    float later = 0.0f;
    for (int i = 0; i < 120; ++i) later = look::stick_drag(fresh, {1.0f, 0.0f}, dt).x;
    EXPECT_NEAR(later, full / (1.0f + (look::StickLook::max_boost - 1.0f) * dt / look::StickLook::ramp_seconds) *
                           look::StickLook::max_boost, 1e-3f);
    look::stick_drag(fresh, {0.0f, 0.0f}, dt);
    EXPECT_FLOAT_EQ(look::stick_drag(fresh, {1.0f, 0.0f}, dt).x, full);
    const eng::Vec2 up = look::stick_drag(s, {0.0f, 1.0f}, dt);
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_GT(up.y, 0.0f);
}

struct ControllerInMission : ControllerBridge {
    eng::World& w = r.world();
    InGameGUI* gui = nullptr;

    void SetUp() override {
        ASSERT_TRUE(test::load_mission(r));
        gui = w.find_object_of_type<InGameGUI>();
        ASSERT_NE(gui, nullptr);
        test::start_mission(r);
        ASSERT_EQ(gui->Mode, 0);
    }
    WeaponHolder* holder() { return w.find_object_of_type<WeaponHolder>(); }
    Gun* gun() { return holder() ? holder()->CurrentGun.get() : nullptr; }
};

TEST_F(ControllerInMission, StartPausesBResumesAndTheRightTriggerFires) {
    pad.tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(gui->Mode, 1);
    pad.tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(gui->Mode, 0);
    pad.tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(gui->Mode, 1) << "B is back: in play it pauses";
    pad.tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(gui->Mode, 0);

    r.step(120);
    Gun* g = gun();
    ASSERT_NE(g, nullptr);
    const double last = g->timefire;
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pad.deliver(3);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    pad.deliver(2);
    EXPECT_NE(g->timefire, last);
}

TEST_F(ControllerInMission, TheLeftTriggerAndShouldersZoomAndButtonsSwitchReloadAndDuck) {
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pad.deliver();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    pad.deliver(20);
    EXPECT_TRUE(Gun::Zooming);
    const float scoped = eng::Camera::main()->field_of_view;
    pad.tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 30);
    EXPECT_LT(eng::Camera::main()->field_of_view, scoped - 1.0f) << "the right shoulder zooms in";
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pad.deliver();
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    pad.deliver(20);
    EXPECT_FALSE(Gun::Zooming);

    WeaponHolder* h = holder();
    ASSERT_NE(h, nullptr);
    const int rifle = h->GunIndex;
    pad.tap(SDL_CONTROLLER_BUTTON_Y, 5);
    EXPECT_NE(h->GunIndex, rifle);
    pad.tap(SDL_CONTROLLER_BUTTON_Y, 5);
    EXPECT_EQ(h->GunIndex, rifle);

    r.step(120);
    ASSERT_EQ(gun()->gunState, Gun::ready);
    pad.tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(gun()->gunState == Gun::reload_needed || gun()->gunState == Gun::reloading);

    const DuckManager* duck = w.find_object_of_type<DuckManager>();
    ASSERT_NE(duck, nullptr);
    const bool ducking = duck->GetIfDucking();
    pad.tap(SDL_CONTROLLER_BUTTON_A, 90);
    EXPECT_NE(duck->GetIfDucking(), ducking);
}

// Held over, the stick turns the view, a frame's turn growing while it is held.
TEST_F(ControllerInMission, TheRightStickTurnsTheViewAndSpeedsUp) {
    const MouseLook* look = w.find_object_of_type<MouseLook>();
    ASSERT_NE(look, nullptr);
    auto frame_turn = [&] {
        const float before = look->rotationXtemp;
        pad.deliver();
        return look->rotationXtemp - before;
    };
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    const float first = frame_turn();
    pad.deliver(20);
    const float later = frame_turn();
    EXPECT_GT(first, 0.0f);
    EXPECT_GT(later, first * 1.5f);
    pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 1000);  // inside the dead zone: the view rests
    pad.deliver(2);
    const float rest = look->rotationXtemp;
    pad.deliver(20);
    EXPECT_FLOAT_EQ(look->rotationXtemp, rest);
}

}  // namespace
