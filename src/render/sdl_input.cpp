/*
 * Translates SDL events into calls on the engine's input. handle sorts them by type and passes
 * controller events to the helpers, which keep the stick position and the held triggers between
 * events, because an axis event carries a single axis. That state is shared by all controllers.
 * set_window_size has to come before pointer and touch events and after each resize, since
 * positions are worked out from the stored size.
 */
#include "render/sdl_input.h"

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/log.h"

namespace render {
namespace {
// SDL finger ids are large; keep them clear of the mouse's finger 0.
int finger_id(SDL_FingerID id) { return 1 + static_cast<int>(id & 0x3fffffff); }

// Buttons without a counterpart give Key::none, which handle drops.
eng::Key pad_key(Uint8 button) {
    using eng::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::pad_a;
        case SDL_CONTROLLER_BUTTON_B: return Key::pad_b;
        case SDL_CONTROLLER_BUTTON_X: return Key::pad_x;
        case SDL_CONTROLLER_BUTTON_Y: return Key::pad_y;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::pad_back;
        case SDL_CONTROLLER_BUTTON_START: return Key::pad_start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Key::pad_left_stick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Key::pad_right_stick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::pad_left_shoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::pad_right_shoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::pad_up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::pad_down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::pad_left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::pad_right;
        default: return Key::none;
    }
}

// SDL's axes run -32768..32767; down is positive on a stick.
float axis_value(Sint16 v) { return v < 0 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v) / 32767.0f; }
}  // namespace

SdlInputBridge::~SdlInputBridge() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// Every controller plugged in plays; the first one opened is all most players have.
void SdlInputBridge::controller_added(int device_index) {
    // The device index is only good for opening; later events name the controller by its instance
    // id, so that is the key of controllers_.
    SDL_GameController* c = SDL_GameControllerOpen(device_index);
    if (!c) {
        eng::log_warning(std::string("controller ") + std::to_string(device_index) + " could not be opened: " +
                         SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL counts how often a controller is opened, so this close takes back only the extra open
    // and the stored handle stays valid.
    if (controllers_.contains(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = c;
    const char* name = SDL_GameControllerName(c);
    eng::log_info(std::string("controller connected: ") + (name ? name : "unnamed"));
}

// A controller pulled out mid-press lets go of everything it held, so nothing fires on by itself.
void SdlInputBridge::controller_removed(int instance_id) {
    if (auto it = controllers_.find(instance_id); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
    }
    // Walks the enum by number, so the pad keys must stay contiguous from pad_a to
    // pad_right_trigger; a pad key placed outside that range would stay held.
    for (int k = static_cast<int>(eng::Key::pad_a); k <= static_cast<int>(eng::Key::pad_right_trigger); ++k)
        input_.release_key(static_cast<eng::Key>(k));
    // Must go along with the releases above: a flag left true would make the next pull look like
    // no change, and its press would be lost.
    left_trigger_ = right_trigger_ = false;
    stick_x_ = stick_y_ = 0.0f;
    input_.move_stick(eng::Vec2(0.0f));
}

// A trigger is analogue but acts as a key, with one threshold to press and another to let go. If
// they were 0.5 and 0.3, a value of 0.6 would press, 0.4 would still hold and 0.2 would release,
// so jitter around one value doesn't fire repeatedly.
void SdlInputBridge::controller_axis(int axis, float value) {
    auto trigger = [&](bool& held, eng::Key key) {
        const bool now = held ? value >= trigger_release : value >= trigger_press;
        // Axis events stream in while a trigger moves; only a change of state reaches the input.
        if (now == held) return;
        held = now;
        if (now) input_.press_key(key);
        else input_.release_key(key);
    };
    switch (axis) {
        // Only the right stick is passed on; the left one ends in the default case. The other axis
        // is sent along from its last known value.
        case SDL_CONTROLLER_AXIS_RIGHTX:
            stick_x_ = value;
            input_.move_stick({stick_x_, stick_y_});
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            // SDL counts down as positive and the input gets up as positive: 0.5 becomes -0.5.
            stick_y_ = -value;
            input_.move_stick({stick_x_, stick_y_});
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: trigger(left_trigger_, eng::Key::pad_left_trigger); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: trigger(right_trigger_, eng::Key::pad_right_trigger); break;
        default: break;
    }
}

void SdlInputBridge::set_window_size(int width, int height) {
    width_ = width;
    height_ = height;
    input_.set_screen_size(width, height);
}

void SdlInputBridge::handle(const SDL_Event& e) {
    // SDL measures y from the top, the engine from the bottom: in a 720 high window, y = 100
    // becomes 620.
    auto pixel = [&](float x, float y) { return eng::Vec2(x, static_cast<float>(height_) - y); };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // already a touch
            input_.move_pointer(pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as made-up mouse events; taking both would press twice for
            // one tap.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Any button other than right or middle counts as left.
            eng::PointerButton b = e.button.button == SDL_BUTTON_RIGHT    ? eng::PointerButton::right
                                   : e.button.button == SDL_BUTTON_MIDDLE ? eng::PointerButton::middle
                                                                          : eng::PointerButton::left;
            // Moves first, so that the press or release happens at the event's own position even
            // if no motion event came before it.
            input_.move_pointer(pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN) input_.press_button(b);
            else input_.release_button(b);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches = static_cast<float>(e.wheel.y);
            // A flipped direction means the system has reversed the values; negating them restores
            // the usual sign.
            input_.turn_wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions come as fractions of the window: (0.25, 0.25) in 1280x720 is x = 320
            // and, after the flip, y = 540.
            eng::Vec2 p = pixel(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
            int id = finger_id(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) input_.press_finger(id, p);
            else if (e.type == SDL_FINGERMOTION) input_.move_finger(id, p);
            else input_.release_finger(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL send more key-downs; only the first counts as a press.
            if (e.key.repeat) break;
            // Looks the key up by its name in the current keyboard layout, not by its place on the
            // keyboard.
            eng::Key k = eng::key_from_name(SDL_GetKeyName(e.key.keysym.sym));
            if (k == eng::Key::none) break;
            if (e.type == SDL_KEYDOWN) input_.press_key(k);
            else input_.release_key(k);
            break;
        }
        // SDL puts a device index in this field when a controller is added, but an instance id
        // when it is removed.
        case SDL_CONTROLLERDEVICEADDED: controller_added(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: controller_removed(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            eng::Key k = pad_key(e.cbutton.button);
            if (k == eng::Key::none) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) input_.press_key(k);
            else input_.release_key(k);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: controller_axis(e.caxis.axis, axis_value(e.caxis.value)); break;
        case SDL_WINDOWEVENT:
            // Key releases that happen while another window has the focus don't arrive here, so
            // everything is let go now. The bridge's own trigger and stick state is reset with it,
            // so a trigger still pulled counts as a new press at its next axis event.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_.clear();
                stick_x_ = stick_y_ = 0.0f;
                left_trigger_ = right_trigger_ = false;
            }
            break;
        default: break;
    }
}

}  // namespace render
