/*
 * Turns named messages into changes on the HUD objects it refers to, any of which may be missing.
 * Texts, gauge and controls change when a message arrives. The countdown also depends on time:
 * each message restarts a frame count that update advances, and when the messages stop, update
 * hides the label.
 */
#include "game/mission/objectives/objective_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/describe.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/messages.h"

void objective_panel::describe(eng::Describe<objective_panel>& d) {
    d.field("status", &objective_panel::status);
    d.field("gauge", &objective_panel::gauge);
    d.field("gauge_fill", &objective_panel::gauge_fill);
    d.field("timer", &objective_panel::timer);
    d.field("controls", &objective_panel::controls);
    d.method<&objective_panel::ShowObjectiveStatus>(msg::ShowObjectiveStatus);
    d.method<&objective_panel::update_fill_amount>(msg::update_fill_amount);
    d.method<&objective_panel::UpdateLevelTimer>(msg::UpdateLevelTimer);
    d.method<&objective_panel::disable_obj>(msg::disable_obj);
    d.method<&objective_panel::activate_obj>(msg::activate_obj);
}

std::string objective_panel::clock_text(int total_seconds) {
    const int s = total_seconds > 0 ? total_seconds : 0;
    // Holds any 32-bit value: 2147483647 seconds prints as 35791394:07, eleven characters and the
    // terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", s / 60, s % 60);
    return buffer;
}

void objective_panel::set_label(const eng::ObjectRef& label, const std::string& text) {
    eng::GameObject* o = label.get();
    if (!o) return;
    // Shows the label again if it was hidden, as update does with a stopped countdown.
    o->set_active(true);
    if (eng::Text* t = o->get_component<eng::Text>()) t->set_text(text);
}

void objective_panel::ShowObjectiveStatus(std::string text) { set_label(status, text); }

void objective_panel::update_fill_amount(float amount) {
    // NaN would fail the test below and hide the gauge, so values that are not finite change
    // nothing.
    if (!std::isfinite(amount)) return;
    if (eng::GameObject* g = gauge.get()) g->set_active(amount < 1.0f);
    if (eng::GameObject* f = gauge_fill.get())
        if (eng::Image* image = f->get_component<eng::Image>()) image->set_fill_amount(amount);
}

void objective_panel::UpdateLevelTimer(int total_seconds) {
    frames_since_timer_ = 0;
    // The frame count was reset above, so a repeated second keeps the label alive without
    // formatting it again.
    if (total_seconds == shown_seconds_) return;
    shown_seconds_ = total_seconds;
    set_label(timer, clock_text(total_seconds));
}

void objective_panel::update() {
    // Below zero no countdown is running. After a message sets 0, the tenth update without another
    // reaches stale_frames and hides the label.
    if (frames_since_timer_ < 0 || ++frames_since_timer_ < stale_frames) return;
    frames_since_timer_ = -1;
    // Forgotten so that a new countdown starting on the same second is not taken for a repeat and
    // left hidden.
    shown_seconds_ = -1;
    if (eng::GameObject* t = timer.get()) t->set_active(false);
}

void objective_panel::disable_obj() {
    if (eng::GameObject* c = controls.get()) c->set_active(false);
}

void objective_panel::activate_obj() {
    if (eng::GameObject* c = controls.get()) c->set_active(true);
}

MM_COMPONENT(objective_panel)
