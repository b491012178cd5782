#include "game/mission/desktop_controls.h"

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_router.h"
#include "engine/ui/pointer_handlers.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"
#include "engine/platform/store.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/mission/hud_accessibility.h"
#include "game/mission/in_game_gui.h"
#include "game/state/accessibility.h"
#include "game/weapons/hold_to_fire_button.h"
#include "game/weapons/radial_slider_zoom.h"
#include "game/weapons/weapon_holder.h"

using eng::Key;
using eng::PointerButton;

void desktop_controls::describe(eng::Describe<desktop_controls>&) {}

void desktop_controls::awake() {
    accessibility::set_current(accessibility::read(eng::store(), SoundAndMenuSettings::sound_volume > 0.0f));
    hud_access::lay_out(game_object(), accessibility::current());
}

void desktop_controls::update() {
    InGameGUI* gui = get_component<InGameGUI>();
    if (!gui) return;
    eng::Input& in = eng::input();
    if (in.key_down(Key::escape) || in.key_down(Key::pad_start) || in.key_down(Key::pad_b)) back(*gui);
    if (gui->Mode == 0) play();
    else left_fires_ = false;
}

// Escape pauses a mission in play and resumes a paused one, through the pause panel's buttons.
void desktop_controls::back(InGameGUI& gui) {
    if (gui.Mode == 0) press("Controls/PauseButton");
    else if (gui.Mode == 1) press("PausePanel/Resume");
}

void desktop_controls::play() {
    eng::Input& in = eng::input();
    fire();
    zoom();
    weapons();
    if (in.key_down(Key::r) || in.key_down(Key::pad_x)) {
        eng::GameObject* player = common::tagged(tags::player);
        if (WeaponHolder* holder = player ? player->get_component_in_children<WeaponHolder>() : nullptr) holder->Reload();
    }
    if (in.key_down(Key::c) || in.key_down(Key::left_ctrl) || in.key_down(Key::right_ctrl) || in.key_down(Key::pad_a))
        if (!press("Controls/DuckButton")) press("Controls/LeaveCoverButton");
    if (in.key_down(Key::g) || in.key_down(Key::pad_up)) press("Controls/GrenadeButton");
    if (in.key_down(Key::h) || in.key_down(Key::pad_left)) press("Controls/MedicButton");
    if (in.key_down(Key::t) || in.key_down(Key::pad_right)) press("Controls/AirStrikeButton");
}

// Space, the right trigger, or the left button pressed on the right half away from the
// interface, holds the fire button.
void desktop_controls::fire() {
    eng::Input& in = eng::input();
    if (in.button_down(PointerButton::left)) {
        const eng::Vec2 at = in.pointer_position();
        left_fires_ = !on_a_control(eng::event_router().raycast(at)) &&
                      !accessibility::on_look_half(at.x, in.screen_size().x, accessibility::current().left_handed);
    }
    const bool left_pressed = in.button_down(PointerButton::left) && left_fires_;
    if (!in.button_held(PointerButton::left)) left_fires_ = false;
    eng::GameObject* button = shown("Controls/FireButton");
    hold_to_fire_button* fire_button = button ? button->get_component<hold_to_fire_button>() : nullptr;
    if (!fire_button) return;
    // As a toggle a press starts or stops the firing; held, the button fires while it is held.
    if (fire_button->toggles()) {
        if (in.key_down(Key::space) || in.key_down(Key::pad_right_trigger) || left_pressed) fire_button->toggle();
        return;
    }
    if (in.key_held(Key::space) || in.key_held(Key::pad_right_trigger) || left_fires_) fire_button->on_press();
}

// A right click or the left trigger presses the zoom button; the wheel and the shoulder
// buttons (left out, right in) turn the zoom slider, as a thumb's drag does.
void desktop_controls::zoom() {
    eng::Input& in = eng::input();
    if (in.button_up(PointerButton::right)) {
        const eng::Vec2 moved = in.pointer_position() - in.button_press_position(PointerButton::right);
        if (glm::length(moved) <= right_click_slop) press("Controls/ZoomButton");
    }
    if (in.key_down(Key::pad_left_trigger)) press("Controls/ZoomButton");
    const float notches = in.wheel() + (in.key_down(Key::pad_right_shoulder) ? 1.0f : 0.0f) -
                          (in.key_down(Key::pad_left_shoulder) ? 1.0f : 0.0f);
    if (notches == 0.0f) return;
    eng::GameObject* slider = shown("Controls/ZoomSlider");
    if (radial_slider_zoom* radial = slider ? slider->get_component<radial_slider_zoom>() : nullptr)
        radial->turn_by(notches * wheel_step);
}

// 1 takes the rifle and 2 the rocket launcher, through the HUD's switch button; the
// controller's Y switches to the other one.
void desktop_controls::weapons() {
    eng::Input& in = eng::input();
    if (in.key_down(Key::pad_y)) press("Controls/WeaponSwitchButton");
    const bool rifle = in.key_down(Key::num1), launcher = in.key_down(Key::num2);
    if (!rifle && !launcher) return;
    eng::GameObject* player = common::tagged(tags::player);
    WeaponHolder* holder = player ? player->get_component_in_children<WeaponHolder>() : nullptr;
    if (!holder) return;
    const bool holding_launcher = holder->GunIndex == 0;
    if ((rifle && holding_launcher) || (launcher && !holding_launcher)) press("Controls/WeaponSwitchButton");
}

// Under a button or a dragged control (the crosshair and the scope's picture do not count).
bool desktop_controls::on_a_control(const eng::GameObject* hit) {
    for (const eng::GameObject* o = hit; o; o = o->transform().parent())
        if (o->get_component<eng::Button>() || o->get_component<eng::DragHandler>() ||
            o->get_component<eng::PointerDownHandler>())
            return true;
    return false;
}

eng::GameObject* desktop_controls::shown(std::string_view path) {
    eng::GameObject* o = game_object().transform().find(path);
    return o && o->active_in_hierarchy() ? o : nullptr;
}

bool desktop_controls::press(std::string_view path) {
    eng::GameObject* o = shown(path);
    eng::Button* button = o ? o->get_component<eng::Button>() : nullptr;
    if (!button || !button->interactable) return false;
    button->click();
    return true;
}

MM_COMPONENT(desktop_controls)
