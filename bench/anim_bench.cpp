// Animation costs: a frame of 40 soldiers' animators (two layers, loops with
// events, parameter-driven transitions), and parsing one controller file.
#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/runner.h"

namespace {

// Speed above 0.5 leads from Idle to Run and below 0.5 back again. Fire is entered only from Idle
// and leaves by its exit time, not by a condition. No benchmark here sets Dead, so that any-state
// condition is there to be checked rather than met. The second Step event sits at 0.6, the very
// end of the Run loop.
const char* soldier_controller = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Fire", "type": "trigger"},
                 {"name": "Dead", "type": "bool"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "tag": "calm", "length": 1.2, "loop": true, "transitions": [
        {"to": "Run", "duration": 0.2, "conditions": [{"param": "Speed", "mode": "greater", "threshold": 0.5}]},
        {"to": "Fire", "duration": 0.1, "conditions": [{"param": "Fire", "mode": "if"}]}]},
      {"name": "Run", "tag": "move", "length": 0.6, "loop": true,
       "events": [{"time": 0.1, "method": "Step", "arg": 0}, {"time": 0.6, "method": "Step", "arg": 1}],
       "transitions": [{"to": "Idle", "duration": 0.2,
                        "conditions": [{"param": "Speed", "mode": "less", "threshold": 0.5}]}]},
      {"name": "Fire", "tag": "attack", "length": 0.3, "events": [{"time": 0.2, "method": "Shot"}],
       "transitions": [{"to": "Idle", "has_exit_time": true, "exit_time": 1, "duration": 0.1}]},
      {"name": "Die", "length": 1}],
     "any_state": [{"to": "Die", "can_transition_to_self": false, "conditions": [{"param": "Dead", "mode": "if"}]}]},
    {"name": "Aim", "weight": 0.8, "ik": true, "states": [{"name": "Hold", "length": 1, "loop": true}]}
  ]})";

// Receives the controller's events: the names described here must match the "method" strings in
// the JSON. OnAnimatorIK is there for the Aim layer, which has ik on.
class Feet : public eng::Component {
public:
    static void describe(eng::Describe<Feet>& d) {
        d.method<&Feet::step>("Step");
        d.method<&Feet::shot>("Shot");
        d.method<&Feet::on_ik>("OnAnimatorIK");
    }
    // Adding one makes foot 0 count too: a Run loop that sends arguments 0 and 1 adds 1 + 2 = 3.
    void step(int foot) { steps += foot + 1; }
    void shot() { ++shots; }
    void on_ik(int) {}
    int steps = 0;
    int shots = 0;
};

}  // namespace

static void BM_FrameOfFortyAnimators(benchmark::State& state) {
    eng::Runner runner;
    // Parsed once and shared by all forty animators, so parsing stays out of the frame's time.
    eng::ControllerRef c = eng::parse_controller(soldier_controller, "soldier.json", "soldier");
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < 40; ++i) {
        eng::GameObject& o = runner.world().create_object("soldier");
        o.add_component<Feet>();
        eng::Animator& a = o.add_component<eng::Animator>();
        a.set_controller(c);
        animators.push_back(&a);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // Integer division makes the value flip every 30 frames, with neighbours in opposite
            // phase: at frame 29 animator 0 gets 0 and animator 1 gets 1, and at frame 30 they
            // swap. Both directions of the Idle and Run transition are thus asked for at once.
            animators[i]->set_float("Speed", ((frame / 30 + static_cast<int>(i)) % 2) ? 1.0f : 0.0f);
            // Staggered by index: animator 0 fires at frame 45, animator 1 at 44, animator 39 at
            // 6. With 40 animators and a period of 45, no two are triggered in the same frame.
            if ((frame + static_cast<int>(i)) % 45 == 0) animators[i]->set_trigger("Fire");
        }
        runner.step(1);
    }
}
BENCHMARK(BM_FrameOfFortyAnimators);

static void BM_ParseController(benchmark::State& state) {
    // The text is already in memory, so no file reading is timed; dropping the returned reference
    // is.
    for (auto _ : state) benchmark::DoNotOptimize(eng::parse_controller(soldier_controller, "soldier.json", "soldier"));
}
BENCHMARK(BM_ParseController);
