#include "render/sdl_input.h"

#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace render {
namespace {
// SDL finger ids are large; keep them clear of the mouse's finger 0.
int finger_id(SDL_FingerID id) { return 1 + static_cast<int>(id & 0x3fffffff); }
}  // namespace

void SdlInputBridge::set_window_size(int width, int height) {
    width_ = width;
    height_ = height;
    input_.set_screen_size(width, height);
}

void SdlInputBridge::handle(const SDL_Event& e) {
    auto pixel = [&](float x, float y) { return eng::Vec2(x, static_cast<float>(height_) - y); };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // already a touch
            input_.move_pointer(pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            eng::PointerButton b = e.button.button == SDL_BUTTON_RIGHT    ? eng::PointerButton::right
                                   : e.button.button == SDL_BUTTON_MIDDLE ? eng::PointerButton::middle
                                                                          : eng::PointerButton::left;
            input_.move_pointer(pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (e.type == SDL_MOUSEBUTTONDOWN) input_.press_button(b);
            else input_.release_button(b);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches = static_cast<float>(e.wheel.y);
            input_.turn_wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            eng::Vec2 p = pixel(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
            int id = finger_id(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) input_.press_finger(id, p);
            else if (e.type == SDL_FINGERMOTION) input_.move_finger(id, p);
            else input_.release_finger(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            eng::Key k = eng::key_from_name(SDL_GetKeyName(e.key.keysym.sym));
            if (k == eng::Key::none) break;
            if (e.type == SDL_KEYDOWN) input_.press_key(k);
            else input_.release_key(k);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.clear();
            break;
        default: break;
    }
}

}  // namespace render
