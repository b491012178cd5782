/*
 * Keeps messages in a queue and shows only the front one. end_frame starts its clock, removes it
 * when its time is up and queues the engine's own warning about saving; the draw methods turn the
 * front line into commands.
 */
#include "engine/ui/notice.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/store.h"

namespace eng {

void Notices::show(std::string_view text, double seconds) {
    log_warning("notice: " + std::string(text));
    // The negative time means not started; waiting behind other lines does not use up the seconds.
    lines_.push_back({std::string(text), seconds, -1.0});
}

std::string_view Notices::current() const { return lines_.empty() ? std::string_view() : lines_.front().text; }

void Notices::end_frame() {
    if (!told_not_saving_ && !world_.store().saving()) {
        told_not_saving_ = true;
        show(kNotSavingNotice);
    }
    const double now = world_.time().realtime;
    // Loops so that the next line starts its clock in the same frame the one before it expires.
    while (!lines_.empty()) {
        Line& first = lines_.front();
        if (first.shown_at < 0.0) first.shown_at = now;
        if (now - first.shown_at < first.seconds) break;
        lines_.erase(lines_.begin());
    }
}

Rect Notices::screen_rect() const {
    const Input* in = world_.system<Input>();
    const Vec2 screen = in ? in->screen_size() : Vec2(1280.0f, 800.0f);
    // Centred, below the gauges a mission screen keeps along its top edge.
    const float width = std::min(screen.x * 0.9f, 1000.0f), height = 56.0f;
    // On a 1280 x 800 screen: width 1000, x = 140, y = 640 - 56 = 584.
    return {(screen.x - width) * 0.5f, screen.y * 0.8f - height, width, height};
}

void Notices::draw_box(DrawCommand& out) const {
    out = DrawCommand{};
    out.kind = DrawCommand::Kind::box;
    out.rect = screen_rect();
    out.color = Color{0.05f, 0.05f, 0.05f, 0.85f};
}

void Notices::draw_label(DrawCommand& out) const {
    out = DrawCommand{};
    out.kind = DrawCommand::Kind::text;
    out.rect = screen_rect();
    out.text = current();
    out.font_size = 22.0f;
}

Notices& notices(World& w) { return *w.system<Notices>(); }

}  // namespace eng
