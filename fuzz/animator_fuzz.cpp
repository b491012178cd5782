// Fuzzes animator controller and clip list files with arbitrary bytes: they
// must be refused or run, never crash. A controller that parses drives an
// Animator for a few frames with every parameter poked. Build with the "fuzz" preset.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::Runner* runner = [] {
        eng::set_log_echo(false);
        return new eng::Runner();
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::parse_clip_list(text, "fuzz.json");
    eng::ControllerRef c = eng::parse_controller(text, "fuzz.json", "fuzz");
    if (!c) return 0;

    eng::World& w = runner->world();
    eng::GameObject& o = w.create_object("fuzzed");
    eng::Animator& a = o.add_component<eng::Animator>();
    a.set_controller(c);
    for (const eng::ParamDef& p : c->parameters) {
        a.set_bool(p.name, true);
        a.set_float(p.name, 1.0f);
        a.set_integer(p.name, 1);
        a.set_trigger(p.name);
    }
    runner->step(4);
    for (const eng::LayerDef& l : c->layers)
        for (const eng::StateDef& s : l.states) a.cross_fade(s.name, 0.05f);
    runner->step(4);
    w.destroy(o);
    runner->step(1);
    return 0;
}
