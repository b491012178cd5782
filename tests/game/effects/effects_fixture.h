// Test helpers for the effect components: a stand-in voice callout player that
// counts key clicks, and a runner with a canvas to hang widgets on.
#pragma once
#include <string>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace fxtest {

class ClickCounter : public eng::Component {
public:
    static void describe(eng::Describe<ClickCounter>& d) {
        d.method<&ClickCounter::keyboard_sound_play>("keyboard_sound_play");
    }
    void keyboard_sound_play() { ++clicks; }
    int clicks = 0;
};

struct EffectsScene {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& canvas = make_canvas();

    // The object tagged "interactive_sound" with a click counter.
    ClickCounter& callout_player() {
        eng::GameObject& o = w.create_object("Voice");
        o.set_tag(eng::Name("interactive_sound"));
        return o.add_component<ClickCounter>();
    }
    // A label under the canvas; the caller adds its effect before the first step.
    eng::GameObject& label(const std::string& text) {
        eng::GameObject& o = w.create_object("Label", &canvas);
        o.add_component<eng::Text>().text = text;
        return o;
    }
    eng::GameObject* instantiate(const char* prefab, eng::GameObject* parent = nullptr) {
        return w.instantiate(w.load_prefab(prefab), parent);
    }

private:
    eng::GameObject& make_canvas() {
        eng::GameObject& o = w.create_object("Canvas");
        o.add_component<eng::Canvas>();
        return o;
    }
};

}  // namespace fxtest

MM_COMPONENT_NAMED(fxtest::ClickCounter, "ClickCounter")
