/*
 * Writes a recorded input tape as one line of JSON and reads such text back. The writer checks
 * nothing; the reader tests each field's type and range before it is converted, and builds a tape
 * of its own as it goes. That tape replaces the caller's only after the last check, so a refused
 * text leaves the caller's tape as it was and puts the reason in error.
 */
#include "engine/input/input_tape.h"

#include <cmath>

namespace eng {

std::string tape_to_text(const InputTape& t) {
    nlohmann::json j;
    j["marksman_replay"] = 1;
    j["version"] = t.version;
    j["run"] = t.run;
    j["frames"] = t.frames;
    j["steps"] = t.steps;
    nlohmann::json events = nlohmann::json::array();
    // Each event becomes a flat array of six values, and read_event picks them out by position, so
    // the order here and the indexes there must change together.
    for (const InputTape::Entry& e : t.events)
        events.push_back({e.frame, e.event.kind, e.event.id, e.event.position.x, e.event.position.y,
                          e.event.use_position});
    j["events"] = std::move(events);
    return j.dump() + "\n";
}

namespace {

// Checks the shape first, so that the conversions below meet the types they expect. after is the
// frame of the event before this one.
bool read_event(const nlohmann::json& a, long long frames, long long after, InputTape::Entry& out, std::string& why) {
    if (!a.is_array() || a.size() != 6 || !a[0].is_number_integer() || !a[1].is_number_unsigned() ||
        !a[2].is_number_integer() || !a[3].is_number() || !a[4].is_number() || !a[5].is_boolean())
        return (why = "an event is not [frame, kind, id, x, y, use_position]"), false;
    out.frame = a[0].get<long long>();
    // Kept wide until it is checked: cast straight to a byte, a kind of 257 would turn into 1 and
    // could pass as a known one.
    const auto kind = a[1].get<unsigned long long>();
    // Several events may share a frame, so only a smaller number than the last is out of order.
    // With 3 frames the highest frame allowed is 2, and a tape of no frames can hold no events.
    if (out.frame < after || out.frame >= frames) return (why = "an event is out of frame order"), false;
    if (kind > 255 || !Input::valid_kind(static_cast<std::uint8_t>(kind))) return (why = "an event of unknown kind"), false;
    const double x = a[3].get<double>(), y = a[4].get<double>();
    // Pixels of a screen: anything beyond a million is not a position.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6)
        return (why = "an event at no position"), false;
    out.event = {static_cast<std::uint8_t>(kind), a[2].get<int>(), {static_cast<float>(x), static_cast<float>(y)},
                 a[5].get<bool>()};
    return true;
}

}  // namespace

namespace {

bool read_tape(std::string_view text, InputTape& out, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which the is_object test
    // below refuses.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object() || !j.contains("marksman_replay") || j["marksman_replay"] != 1)
        return (error = "not a replay"), false;
    InputTape t;
    if (!j.contains("version") || !j["version"].is_string()) return (error = "the replay names no version"), false;
    t.version = j["version"].get<std::string>();
    // The run description is optional: when missing or not an object it stays the empty object.
    if (j.contains("run") && j["run"].is_object()) t.run = j["run"];
    if (!j.contains("frames") || !j["frames"].is_number_integer() || j["frames"].get<long long>() < 0 ||
        j["frames"].get<long long>() > InputTape::max_frames)
        return (error = "the replay has no frame count it can play"), false;
    t.frames = j["frames"].get<long long>();
    // Missing lists count as empty, so a tape may leave out its steps or its events.
    const nlohmann::json steps = j.value("steps", nlohmann::json::array());
    const nlohmann::json events = j.value("events", nlohmann::json::array());
    if (!steps.is_array() || !events.is_array()) return (error = "the replay's steps or events are not lists"), false;
    // No steps means a fixed rate; otherwise there must be exactly one for each frame.
    if (!steps.empty() && static_cast<long long>(steps.size()) != t.frames)
        return (error = "the replay's steps do not match its frames"), false;
    if (events.size() > InputTape::max_events) return (error = "the replay has too many events"), false;
    for (const nlohmann::json& s : steps) {
        if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0.0 || s.get<double>() > 1.0)
            return (error = "a step of the replay is not a time"), false;
        t.steps.push_back(s.get<float>());
    }
    // Starting at 0 also makes read_event refuse a negative frame on the first event.
    long long after = 0;
    for (const nlohmann::json& a : events) {
        InputTape::Entry e;
        if (!read_event(a, t.frames, after, e, error)) return false;
        after = e.frame;
        t.events.push_back(e);
    }
    out = std::move(t);
    return true;
}

}  // namespace

// The parse itself does not throw, but other json calls may; those exceptions become an ordinary
// refusal here.
bool tape_from_text(std::string_view text, InputTape& out, std::string& error) {
    try {
        return read_tape(text, out, error);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not a replay (") + e.what() + ")";
        return false;
    }
}

}  // namespace eng
