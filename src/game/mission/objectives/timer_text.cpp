/*
 * Writes the time left into the Text on its own object, and only when the whole second changes.
 * Each frame it looks up the player's bomb, switches the label's drawing if asked to, picks the
 * source of the seconds and formats them. The countdown is looked up once, in start.
 */
#include "game/mission/objectives/timer_text.h"

#include <cmath>
#include <cstdio>

#include "engine/describe.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/common/tags.h"
#include "game/mission/objectives/finish_deadline.h"
#include "game/mission/objectives/time_controller.h"
#include "game/weapons/bomb_plant.h"

namespace {
constexpr int paused_mode = 1;
}

void timer_text::describe(eng::Describe<timer_text>& d) {
    d.field("timer", &timer_text::timer);
    d.field("only_when_timed", &timer_text::only_when_timed);
}

int timer_text::whole_seconds(float seconds_left) {
    // Rounding up keeps a begun second on show: 89.2 reads as 90 and 0.3 as 1, so 0 appears only
    // when no time is left.
    return seconds_left > 0.0f ? static_cast<int>(std::ceil(seconds_left)) : 0;
}

std::string timer_text::format(float seconds_left) {
    const int whole = whole_seconds(seconds_left);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
    return buffer;
}

std::optional<float> timer_text::seconds_to_show(const time_controller* countdown, const bomb_plant* bomb) {
    if (bomb && bomb->timer_start) return bomb->timeLeft;
    if (countdown) return countdown->total_time;
    return std::nullopt;
}

void timer_text::start() {
    if (!timer) timer = eng::Ref<time_controller>(eng::world().find_object_of_type<time_controller>());
}

// Only while the mission is played or paused: not behind the start panel, nor over the end panels.
bool timer_text::something_is_timed(const bomb_plant* bomb) const {
    const std::optional<int> mode = hud_link::mode(common::tagged(tags::ingamegui));
    // An absent mode does not hide the label; only a known mode other than these two does.
    if (mode && *mode != hud_link::in_play && *mode != paused_mode) return false;
    // A time_controller alone does not count as timed.
    return (bomb && bomb->timer_start) || eng::world().find_object_of_type<finish_deadline>() != nullptr;
}

void timer_text::update() {
    eng::Text* label = get_component<eng::Text>();
    if (!label) return;
    const bomb_plant* bomb = common::tagged_component<bomb_plant>(tags::player);
    // Only the Text is switched, not the object, and the lines below keep its content current
    // while it is not drawn.
    if (only_when_timed) label->set_enabled(something_is_timed(bomb));
    const std::optional<float> seconds = seconds_to_show(timer.get(), bomb);
    if (!seconds) return;
    const int whole = whole_seconds(*seconds);
    // shown_ starts at -1, which whole_seconds cannot return, so the first value is written.
    if (whole == shown_) return;
    shown_ = whole;
    label->set_text(format(*seconds));
}

MM_COMPONENT(timer_text)
