/*
 * Hooks and methods called on a recorder pass through note() into one process-wide list, which
 * joined_events() flattens into a single string for comparing call order.
 */
#include "recorder.h"

#include "engine/object.h"

namespace test {

// Returned by reference, so a caller can clear it; entries otherwise carry over between tests in
// the same process.
std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

std::string joined_events(const std::string& separator) {
    std::string out;
    for (const auto& e : events()) {
        if (!out.empty()) out += separator;
        out += e;
    }
    return out;
}

void Recorder::describe(eng::Describe<Recorder>& d) {
    d.field("label", &Recorder::label);
    d.field("count", &Recorder::count);
    d.field("speed", &Recorder::speed);
    d.field("target", &Recorder::target);
    d.field("spawn", &Recorder::spawn);
    d.field("numbers", &Recorder::numbers);
    d.method<&Recorder::ping>("ping");
    d.method<&Recorder::take_int>("take_int");
    d.method<&Recorder::take_float>("take_float");
    d.method<&Recorder::take_string>("take_string");
    d.method<&Recorder::take_bool>("take_bool");
    d.method<&Recorder::wait_then_note>("wait_then_note");
}

eng::Routine Recorder::wait_then_note() {
    co_await eng::wait_seconds(0.5);
    // Runs only on resuming, so the label is read then, not at the call.
    note("waited");
}

void Recorder::note(const std::string& what) {
    // With label "a", ping() logs "a.ping"; an empty label falls back to the object's name.
    std::string who = label.empty() ? game_object().name() : label;
    events().push_back(who + "." + what);
}

}  // namespace test

MM_COMPONENT_NAMED(test::Recorder, "Recorder")
