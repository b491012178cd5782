// Fuzzes the scene and prefab loader with arbitrary bytes: it must refuse or
// build, never crash. Build with the "fuzz" preset.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::Runner* runner = [] {
        eng::set_log_echo(false);
        return new eng::Runner();
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::World& w = runner->world();
    std::vector<eng::ObjectRef> built;
    if (auto scene = eng::parse_scene(w, text, "fuzz.json", "fuzz"))
        built = eng::build_scene(w, *scene);
    if (auto prefab = eng::parse_prefab(w, text, "fuzz.json", "fuzz"))
        if (eng::GameObject* o = w.instantiate(prefab)) built.push_back(o->ref());
    runner->step(1);
    for (eng::ObjectRef r : built)
        if (eng::GameObject* o = r.get()) w.destroy(*o);
    runner->step(1);
    return 0;
}
