// Test helpers for the menus: the main menu scene loaded in a headless runner,
// pressing widgets through injected taps at their screen position, and a probe
// on the main camera that counts the interface sounds it is asked to play.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/input/input_script.h"
#include "engine/object.h"
#include "engine/runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "support/scene_path.h"

namespace menutest {

// Counts the named messages the menus send to the main camera and the ads object.
class SoundProbe : public eng::Component {
public:
    static void describe(eng::Describe<SoundProbe>& d) {
        d.method("Click", &SoundProbe::Click);
        d.method("play_back_sound", &SoundProbe::play_back_sound);
        d.method("play_buy_sound", &SoundProbe::play_buy_sound);
        d.method("play_upgrade_sound", &SoundProbe::play_upgrade_sound);
        d.method("show_banner", &SoundProbe::show_banner);
        d.method("hide_banner", &SoundProbe::hide_banner);
    }
    void Click() { got.push_back("Click"); }
    void play_back_sound() { got.push_back("play_back_sound"); }
    void play_buy_sound() { got.push_back("play_buy_sound"); }
    void play_upgrade_sound() { got.push_back("play_upgrade_sound"); }
    void show_banner(std::string kind) { got.push_back("show_banner:" + kind); }
    void hide_banner() { got.push_back("hide_banner"); }

    int count(std::string_view what) const {
        int n = 0;
        for (const std::string& g : got)
            if (g == what) ++n;
        return n;
    }
    std::vector<std::string> got;
};

// The main menu scene with the store state a test writes before it opens.
struct MenuTest : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::InputScript finger{r};

    // Loads the scene and runs its first frame; the camera probe starts empty.
    void open_menu() {
        ASSERT_TRUE(r.load("main_menu"));
        r.step();
        sounds().got.clear();
    }
    SoundProbe& sounds() {
        eng::GameObject* cam = w.find_with_tag(eng::Name("MainCamera"));
        EXPECT_NE(cam, nullptr);
        if (SoundProbe* p = cam->get_component<SoundProbe>()) return *p;
        return cam->add_component<SoundProbe>();
    }

    // An object by its path from a top-level object ("Canvas/MainPanel"), shown or not.
    eng::GameObject* at(std::string_view path) { return test::find_path(w, path); }
    bool showing(std::string_view path) {
        eng::GameObject* o = at(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->active_in_hierarchy();
    }
    // Taps the middle of a widget that is on screen.
    void press(std::string_view path) {
        eng::GameObject* o = at(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->active_in_hierarchy()) << path << " is not on screen";
        auto* rt = o->get_component<eng::RectTransform>();
        ASSERT_NE(rt, nullptr) << path;
        finger.tap(rt->screen_rect().center());
    }
    // Taps a point of a widget given as fractions of its width and height.
    void press_at(std::string_view path, float fx, float fy) {
        eng::GameObject* o = at(path);
        ASSERT_NE(o, nullptr) << path;
        eng::Rect rect = o->get_component<eng::RectTransform>()->screen_rect();
        finger.tap({rect.x + rect.width * fx, rect.y + rect.height * fy});
    }
    std::string text_of(std::string_view path) {
        eng::GameObject* o = at(path);
        auto* t = o ? o->get_component<eng::Text>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : std::string();
    }
};

}  // namespace menutest

MM_COMPONENT_NAMED(menutest::SoundProbe, "SoundProbe")
