// Builds small interfaces in code for the ui tests: a canvas, rectangles placed
// in pixels (at 1280x800 one canvas unit is one pixel), buttons, and a Probe
// that writes every call it receives into one shared list.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_router.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

// The list is one static object shared by the files that include this header, created on the first
// call and handed out by reference. It outlives a single test, which is why UiTest::SetUp empties
// it.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

// Puts a space before every entry but the first, so one string comparison checks the number of
// calls, their order and their arguments. With no calls the result is "".
inline std::string joined_calls() {
    std::string s;
    for (const std::string& c : calls()) s += (s.empty() ? "" : " ") + c;
    return s;
}

// Receives the calls the interface makes: "Object.method(argument)".
class Probe : public eng::Component {
public:
    // These strings are the names that tests store in a button's or slider's method field, such as
    // "ping" and "take_float". Renaming one here means changing those strings too.
    static void describe(eng::Describe<Probe>& d) {
        d.method<&Probe::ping>("ping");
        d.method<&Probe::take_int>("take_int");
        d.method<&Probe::take_float>("take_float");
        d.method<&Probe::take_string>("take_string");
        d.method<&Probe::take_bool>("take_bool");
        d.method<&Probe::on_pointer_down>("on_pointer_down");
        d.method<&Probe::on_pointer_up>("on_pointer_up");
        d.method<&Probe::on_drag>("on_drag");
        d.method<&Probe::drag_began>("drag_began");
        d.method<&Probe::drag_ended>("drag_ended");
    }
    void ping() { note("ping()"); }
    void take_int(int v) { note("take_int(" + std::to_string(v) + ")"); }
    void take_float(float v) { note("take_float(" + number(v) + ")"); }
    void take_string(std::string v) { note("take_string(" + v + ")"); }
    void take_bool(bool v) { note(v ? "take_bool(true)" : "take_bool(false)"); }
    void on_pointer_down(eng::Vec3 p) { note("on_pointer_down" + point(p)); }
    void on_pointer_up(eng::Vec3 p) { note("on_pointer_up" + point(p)); }
    void on_drag(eng::Vec3 p) { note("on_drag" + point(p)); }
    void drag_began(eng::Vec3 p) { note("drag_began" + point(p)); }
    void drag_ended(eng::Vec3 p) { note("drag_ended" + point(p)); }

    // std::to_string writes six decimals, so 0.375 arrives as "0.375000" and is trimmed to
    // "0.375". The decimal point stops the loop before it reaches whole digits: "10.000000"
    // becomes "10." and then "10".
    static std::string number(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }

private:
    // The z component is left out, and both numbers are trimmed by number(), giving text like
    // "(200,120)".
    static std::string point(eng::Vec3 p) { return "(" + number(p.x) + "," + number(p.y) + ")"; }
    // The owning object's name goes in front, so several receivers can write to the same list and
    // still be told apart.
    void note(const std::string& what) { calls().push_back(game_object().name() + "." + what); }
};

struct UiTest : ::testing::Test {
    // Declaration order matters here: w refers to the runner's world, finger is built from the
    // runner, and root's initializer calls canvas(), which already uses w.
    eng::Runner runner;
    eng::World& w = runner.world();
    eng::InputScript finger{runner};
    eng::GameObject& root = canvas("Canvas");

    // Runs after the members of derived fixtures are built, so calls recorded during their setup
    // are dropped too. A fixture that overrides it has to call this version.
    void SetUp() override { calls().clear(); }

    eng::GameObject& canvas(const char* name, int sort_order = 0) {
        eng::GameObject& o = w.create_object(name);
        o.add_component<eng::Canvas>().sort_order = sort_order;
        return o;
    }
    // A rectangle at pixel x, y, w, h from its parent's bottom-left corner.
    eng::GameObject& node(const char* name, eng::GameObject& parent, eng::Rect r) {
        eng::GameObject& o = w.create_object(name, &parent);
        auto& rt = o.add_component<eng::RectTransform>();
        // With both anchors and the pivot at the bottom-left corner, anchored_position is the
        // offset from the parent's corner and size_delta is the full size. With separated anchors,
        // size_delta would be added to the parent's span instead.
        rt.anchor_min = rt.anchor_max = rt.pivot = eng::Vec2(0.0f);
        rt.anchored_position = r.min();
        rt.size_delta = r.size();
        return o;
    }
    eng::GameObject& image(const char* name, eng::GameObject& parent, eng::Rect r) {
        eng::GameObject& o = node(name, parent, r);
        o.add_component<eng::Image>();
        return o;
    }
    eng::GameObject& receiver(const char* name = "Receiver") {
        eng::GameObject& o = w.create_object(name);
        o.add_component<Probe>();
        return o;
    }
    // An Image with a Button that calls receiver.method.
    eng::Button& button(const char* name, eng::GameObject& parent, eng::Rect r, eng::GameObject& target,
                        const char* method = "ping") {
        eng::GameObject& o = image(name, parent, r);
        auto& b = o.add_component<eng::Button>();
        // The button stores a reference made by ref(), not the C++ reference itself.
        b.target = target.ref();
        b.method = method;
        return b;
    }
};

}  // namespace uitest
