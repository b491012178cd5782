#include "game/mission/objectives/timer_text.h"

#include <cmath>
#include <cstdio>

#include "engine/describe.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/mission/objectives/time_controller.h"

void timer_text::describe(eng::Describe<timer_text>& d) { d.field("timer", &timer_text::timer); }

int timer_text::whole_seconds(float seconds_left) {
    return seconds_left > 0.0f ? static_cast<int>(std::ceil(seconds_left)) : 0;
}

std::string timer_text::format(float seconds_left) {
    const int whole = whole_seconds(seconds_left);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
    return buffer;
}

void timer_text::start() {
    if (!timer) timer = eng::Ref<time_controller>(eng::world().find_object_of_type<time_controller>());
}

void timer_text::update() {
    const time_controller* countdown = timer.get();
    eng::Text* label = get_component<eng::Text>();
    if (!countdown || !label) return;
    const int whole = whole_seconds(countdown->total_time);
    if (whole == shown_) return;
    shown_ = whole;
    label->set_text(format(countdown->total_time));
}

MM_COMPONENT(timer_text)
