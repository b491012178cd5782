/*
 * Turns repeated requests for a widget path into single, well-spaced taps. tap watches the
 * widget's centre over several calls and presses once it has kept still; before_frame lifts that
 * press on the next frame and counts down the pause, so it must run first in each frame.
 */
#include "game/bot/menu_finger.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace bot {
namespace {

const eng::RectTransform* shown_rect(std::string_view path) {
    eng::World* w = eng::current_world();
    const eng::GameObject* o = w ? w->find(path) : nullptr;
    if (!o || !o->active_in_hierarchy()) return nullptr;
    return o->get_component<eng::RectTransform>();
}

bool on_screen(eng::Vec2 p) {
    const eng::Vec2 screen = eng::input().screen_size();
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
}

}  // namespace

void MenuFinger::before_frame() {
    if (down_) {
        eng::input().release_finger(finger);
        down_ = false;
        rest_ = rest_frames;
    } else if (rest_ > 0) {
        --rest_;
    }
}

bool MenuFinger::showing(std::string_view path) { return shown_rect(path) != nullptr; }

bool MenuFinger::tap(std::string_view path) {
    if (busy()) return false;
    const eng::RectTransform* rect = shown_rect(path);
    if (!rect) return false;
    const eng::Vec2 at = rect->screen_rect().center();
    // Compared with the place where watching began, so slow drift adds up and restarts the count
    // too, as does another path.
    if (watching_ != path || glm::distance(at, seen_at_) > 0.5f || !on_screen(at)) {
        watching_ = std::string(path);
        seen_at_ = at;
        still_ = 0;
        return false;
    }
    // The first call only notes the place, so the press comes on the seventh at the earliest.
    if (++still_ < still_frames) return false;
    eng::input().press_finger(finger, at);
    down_ = true;
    watching_.clear();
    return true;
}

}  // namespace bot
