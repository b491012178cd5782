// Interface costs per frame: the draw list of a busy HUD, hit tests, and a
// frame that routes a held finger.
#include <benchmark/benchmark.h>

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_router.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

// A canvas of panels with buttons, icons and labels: about 5 x per_panel widgets each.
void build_hud(eng::World& w, int panels, int per_panel) {
    // The tree is canvas, panel, button, label. With 10 panels of 20 it holds 1 + 10 + 200 + 200 =
    // 411 objects.
    eng::GameObject& root = w.create_object("HUD");
    root.add_component<eng::Canvas>();
    for (int p = 0; p < panels; ++p) {
        eng::GameObject& panel = w.create_object("Panel", &root);
        auto& pr = panel.add_component<eng::RectTransform>();
        // Each panel is a full-height column a tenth of the canvas wide: panel 3 spans 0.3 to 0.4.
        // From the eleventh on, p % 10 would lay panels over the first ones.
        pr.anchor_min = {0.1f * (p % 10), 0.0f};
        pr.anchor_max = {0.1f * (p % 10) + 0.1f, 1.0f};
        pr.size_delta = {0, 0};
        panel.add_component<eng::Image>();
        for (int i = 0; i < per_panel; ++i) {
            eng::GameObject& b = w.create_object("Button", &panel);
            auto& br = b.add_component<eng::RectTransform>();
            // A pitch of 30 against a height of 25 leaves gaps of 5. With 20 buttons the offsets
            // run from -300 to 270.
            br.anchored_position = {0.0f, 30.0f * i - 300.0f};
            br.size_delta = {100, 25};
            b.add_component<eng::Image>().fill_amount = 0.5f;
            b.add_component<eng::Button>();
            eng::GameObject& label = w.create_object("Label", &b);
            label.add_component<eng::Text>().text = "Label";
        }
    }
}

}  // namespace

static void BM_CollectDrawCommands(benchmark::State& state) {
    eng::Runner runner;
    build_hud(runner.world(), 10, static_cast<int>(state.range(0)));
    // The same vector is passed to each call, and its size after the last one is the reported
    // command count.
    std::vector<eng::DrawCommand> out;
    for (auto _ : state) {
        eng::collect_ui_draw_commands(runner.world(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["commands"] = static_cast<double>(out.size());
}
BENCHMARK(BM_CollectDrawCommands)->Arg(5)->Arg(20);

static void BM_RaycastTopmost(benchmark::State& state) {
    eng::Runner runner;
    build_hud(runner.world(), 10, static_cast<int>(state.range(0)));
    eng::EventRouter& router = eng::event_router(runner.world());
    for (auto _ : state) benchmark::DoNotOptimize(router.raycast({700, 410}));
}
BENCHMARK(BM_RaycastTopmost)->Arg(5)->Arg(20);

static void BM_FrameWithAHeldFinger(benchmark::State& state) {
    eng::Runner runner;
    build_hud(runner.world(), 10, 20);
    eng::Input& in = eng::input(runner.world());
    // The press and one frame come before the loop, so only the held and moving finger is timed,
    // not the first touch.
    in.press_finger(0, {700, 410});
    runner.step();
    float x = 700;
    for (auto _ : state) {
        // x climbs by 1 a frame to 801 and then jumps back to 700, so the finger moves in each
        // frame and stays at one height.
        x = x > 800 ? 700 : x + 1;
        in.move_finger(0, {x, 410});
        runner.step();
    }
}
BENCHMARK(BM_FrameWithAHeldFinger);
