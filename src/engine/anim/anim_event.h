// Animation events: a method called by name, with an optional int, float or
// string argument, when a state's or clip's normalized time passes a point.
// Shared by animator states and clip players, read from JSON the same way.
#pragma once
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/arg.h"
#include "engine/name.h"

namespace eng {

class FieldContext;
class GameObject;

struct EventArg {
    enum class Kind : std::uint8_t { none, integer, real, string };
    Kind kind = Kind::none;
    int i = 0;
    float f = 0.0f;
    std::string s;

    // A view for the dispatch; valid while this EventArg lives.
    Arg to_arg() const;
};

struct AnimEvent {
    float time = 0.0f;  // normalized, 0..1
    Name method;
    EventArg arg;
};

// {"time": 0..1, "method": "name", "arg": optional int, float or string}
bool read_value(const nlohmann::json& j, AnimEvent& out, FieldContext& ctx);

void sort_events(std::vector<AnimEvent>& events);

// Loop passes handled per frame at most; an absurd speed skips the oldest.
inline constexpr int max_passes_per_frame = 64;

// Sends one event to every component of `target` (an inactive object gets nothing).
void send_event(GameObject& target, const AnimEvent& event);

// Sends the events (sorted by time) passed while normalized time moved from
// `from` up to `to` to every component of `target`. Every pass of a loop
// counts, an event once per pass, in time order: a point p fires when
// from <= p < to. A one-shot has only its first pass, and its end is closed, so
// an event at 1 fires on the frame the end is reached. Stops as soon as
// `still_valid()` turns false (a handler changed or switched off the player);
// the events are not touched after that. False when it stopped that way.
template <class StillValid>
bool fire_events(GameObject& target, std::span<const AnimEvent> events, double from, double to, bool loop,
                 StillValid&& still_valid) {
    if (events.empty() || !(to > from) || !std::isfinite(to) || !std::isfinite(from)) return true;
    double first = loop ? std::max(0.0, std::floor(from) - 1.0) : 0.0;
    double last = loop ? std::floor(to) : 0.0;
    if (last - first >= max_passes_per_frame) first = last - (max_passes_per_frame - 1);
    const bool closed_end = !loop && to >= 1.0;
    if (!loop && from >= 1.0) return true;
    for (double pass = first; pass <= last; pass += 1.0) {
        for (const AnimEvent& e : events) {
            double at = pass + e.time;
            if (at < from) continue;
            if (at >= to && !closed_end) break;
            send_event(target, e);
            if (!still_valid()) return false;
        }
    }
    return true;
}

}  // namespace eng
