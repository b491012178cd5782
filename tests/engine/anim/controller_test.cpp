// Controller files: what a valid one holds, and how each kind of mistake is
// refused with one line naming the file, the JSON path and the expectation.
#include <gtest/gtest.h>

#include "engine/anim/controller.h"
#include "engine/log.h"

namespace {

// A small valid controller; each case below breaks one part of it.
std::string controller_with(const std::string& parameters, const std::string& states,
                            const std::string& layer_extra = "") {
    // The splice leaves the layer object open after its states array. So layer_extra must begin
    // with a comma and hold further keys of that layer, such as , "weight": 2, while parameters
    // and states are lists of objects without their outer brackets.
    return R"({"parameters": [)" + parameters + R"(], "layers": [{"name": "Base", "states": [)" + states + "]" +
           layer_extra + "}]}";
}
// Speed has index 0 and Go index 1, so a parameter a test appends gets index 2. The two types
// matter to the condition cases: a float is compared by greater or less with a threshold, a
// trigger only by if.
const std::string params = R"({"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"})";
const std::string idle = R"({"name": "Idle", "length": 1, "loop": true})";

// Refusals are expected here: keep them off stderr.
struct Controller : ::testing::Test {
    // The echo switch is a free function, not part of the fixture, so its setting would outlive
    // the test. TearDown runs even after a failed ASSERT and turns it on again for the tests that
    // follow.
    void SetUp() override { eng::set_log_echo(false); }
    void TearDown() override { eng::set_log_echo(true); }
};

TEST_F(Controller, AValidFileKeepsItsStatesTransitionsAndDefaults) {
    eng::LogCapture log;
    // Several keys are left out on purpose, so the checks below see their defaults: the layer's
    // weight, Run's loop and the any-state transition's can_transition_to_self. The events are
    // written latest first to show that parsing reorders them.
    std::string text = controller_with(
        params + R"(, {"name": "Count", "type": "int", "default": 3})",
        idle + R"(, {"name": "Run", "tag": "move", "length": 0.5, "speed": 2,
                     "events": [{"time": 0.75, "method": "B"}, {"time": 0.25, "method": "A", "arg": 2.5}],
                     "transitions": [{"to": "Idle", "has_exit_time": true, "exit_time": 0.9, "duration": 0.1}]})",
        R"(, "default_state": "Run", "any_state": [{"to": "Idle", "conditions": [{"param": "Go", "mode": "if"}]}])");
    eng::ControllerRef c = eng::parse_controller(text, "ok.json", "ok");
    // Stops here on a refusal, because every later line dereferences c. The failure text is the
    // first log entry, with a guard for an empty log.
    ASSERT_TRUE(c) << (log.entries().empty() ? "" : log.entries()[0].text);
    const eng::LayerDef& base = c->layers[0];
    // State names are resolved to indices in file order: Idle is 0 and Run is 1, so the default
    // state "Run" becomes 1.
    EXPECT_EQ(base.default_state, 1);
    EXPECT_FLOAT_EQ(base.weight, 1.0f);
    const eng::StateDef& run = base.states[1];
    EXPECT_EQ(run.tag, eng::Name("move"));
    EXPECT_FALSE(run.loop);
    ASSERT_EQ(run.events.size(), 2u);  // sorted by time
    // B at 0.75 comes first in the file and A at 0.25 second. After sorting, A leads and has
    // brought its own argument, 2.5, along with it.
    EXPECT_EQ(run.events[0].method, eng::Name("A"));
    EXPECT_FLOAT_EQ(run.events[0].arg.f, 2.5f);
    ASSERT_EQ(run.transitions.size(), 1u);
    // The transition's "Idle" is stored as the state's index, 0.
    EXPECT_EQ(run.transitions[0].to, 0);
    EXPECT_TRUE(base.any_state[0].can_transition_to_self);
    // Count follows Speed and Go, so it is parameter 2. As an int, its default is read from the i
    // member.
    EXPECT_EQ(c->parameters[2].initial.i, 3);
    EXPECT_EQ(log.count(eng::LogLevel::error), 0);
}

TEST_F(Controller, MistakesAreRefusedWithOneLineNamingTheJsonPath) {
    // The field what labels the case in a failure, text is the whole file, and message is a piece
    // the log line must contain. Some messages leave out the leading file name or path, which a
    // substring check allows.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The exit time is there so that the transition has a valid way to fire. Without it the text
    // would also break the rule tested by "fires at once", and the unknown target would not be its
    // only mistake.
    const std::string to_nowhere = R"({"name": "Idle", "length": 1, "transitions": [{"to": "Nowhere", "has_exit_time": true}]})";
    // Paths count from 0, so a mistake in the state after Idle is reported under /states/1. The
    // unknown-key text also has an empty layers array, which pins down that the unknown key is the
    // mistake named. The last case uses 1e39, a valid JSON number that fits a double but lies
    // above the largest float, about 3.4e38; it must be refused like a length that is not above 0.
    const Case cases[] = {
        {"not JSON", "{\"layers\": [", "bad.json: not valid JSON"},
        {"no layers", "{}", "bad.json: /: expected a \"layers\" array"},
        {"empty layers", R"({"layers": []})", "bad.json: /layers: expected a non-empty array of layers"},
        {"unknown key", R"({"layerz": 1, "layers": []})", "bad.json: /layerz: expected one of parameters, layers"},
        {"no states", R"({"layers": [{"name": "Base", "states": []}]})",
         "bad.json: /layers/0/states: expected a non-empty array of states"},
        {"speed as text", controller_with(params, idle + R"(, {"name": "Run", "speed": "fast"})"),
         "bad.json: /layers/0/states/1/speed: expected a number"},
        {"zero length", controller_with(params, R"({"name": "Idle", "length": 0})"),
         "bad.json: /layers/0/states/0/length: expected a length in seconds above 0"},
        {"duplicate state", controller_with(params, idle + ", " + idle),
         "bad.json: /layers/0/states/1/name: expected a name no other state of this layer has"},
        {"dangling transition", controller_with(params, to_nowhere),
         "bad.json: /layers/0/states/0/transitions/0/to: expected the name of a state of this layer; \"Nowhere\" is not one"},
        {"unknown parameter",
         controller_with(params, R"({"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"param": "Nope", "mode": "if"}]}]})"),
         "bad.json: /layers/0/states/0/transitions/0/conditions/0/param: expected the name of a parameter; \"Nope\" is not one"},
        {"equals on a float",
         controller_with(params, R"({"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"param": "Speed", "mode": "equals", "threshold": 1}]}]})"),
         "/conditions/0/mode: expected greater or less for parameter \"Speed\""},
        {"ifnot on a trigger",
         controller_with(params, R"({"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"param": "Go", "mode": "ifnot"}]}]})"),
         "/conditions/0/mode: expected if for parameter \"Go\""},
        {"no threshold",
         controller_with(params, R"({"name": "Idle", "transitions": [{"to": "Idle", "conditions": [{"param": "Speed", "mode": "less"}]}]})"),
         "/transitions/0/conditions/0: expected a \"threshold\" number"},
        {"fires at once", controller_with(params, R"({"name": "Idle", "transitions": [{"to": "Idle"}]})"),
         "/layers/0/states/0/transitions/0: expected \"conditions\" or \"has_exit_time\": true"},
        {"exit time on any state",
         controller_with(params, idle, R"(, "any_state": [{"to": "Idle", "has_exit_time": true}])"),
         "/layers/0/any_state/0/has_exit_time: expected one of to, conditions, duration, offset, can_transition_to_self"},
        {"event out of range", controller_with(params, R"({"name": "Idle", "events": [{"time": 1.5, "method": "A"}]})"),
         "/layers/0/states/0/events/0/time: expected a normalized time from 0 to 1"},
        {"event arg", controller_with(params, R"({"name": "Idle", "events": [{"time": 1, "method": "A", "arg": [1]}]})"),
         "/layers/0/states/0/events/0/arg: expected an int, a float, a string or null"},
        {"default state", controller_with(params, idle, R"(, "default_state": "Sleep")"),
         "/layers/0/default_state: expected the name of a state of this layer; \"Sleep\" is not one"},
        {"parameter type", controller_with(R"({"name": "X", "type": "double"})", idle),
         "bad.json: /parameters/0/type: expected bool, float, int or trigger"},
        {"parameter default", controller_with(R"({"name": "X", "type": "float", "default": "high"})", idle),
         "bad.json: /parameters/0/default: expected a number"},
        {"layer weight", controller_with(params, idle, R"(, "weight": 2)"),
         "bad.json: /layers/0/weight: expected a weight from 0 to 1"},
        {"past float range", controller_with(params, R"({"name": "Idle", "length": 1e39})"),
         "bad.json: /layers/0/states/0/length: expected a length in seconds above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps the count below to this one parse.
        eng::LogCapture log;
        EXPECT_FALSE(eng::parse_controller(c.text, "bad.json", "bad"));
        // Must hold before entries()[0] is read below. As an ASSERT inside the loop it ends the
        // whole test, so the cases after a failing one are not run.
        ASSERT_EQ(log.count(eng::LogLevel::error), 1);
        EXPECT_TRUE(log.contains(c.message)) << log.entries()[0].text;
        // The name in this part is the third argument of parse_controller, while the path part
        // begins with the second, the file name. With exactly one error logged, both are expected
        // in the same line.
        EXPECT_TRUE(log.contains("animator controller bad refused"));
    }
}

TEST_F(Controller, SeveralMistakesStillMakeOneLineThatCountsTheRest) {
    eng::LogCapture log;
    // Three values are wrong in one state: a negative length, a negative speed and a number where
    // loop needs a boolean. The line spells out the length and counts the other two as "and 2
    // more".
    EXPECT_FALSE(eng::parse_controller(controller_with(params, R"({"name": "Idle", "length": -1, "speed": -1, "loop": 1})"),
                                       "bad.json", "bad"));
    ASSERT_EQ(log.count(eng::LogLevel::error), 1);
    EXPECT_TRUE(log.contains("/layers/0/states/0/length: expected a length in seconds above 0 (and 2 more)"));
}

}  // namespace
