// Test helpers for the menus: the main menu scene loaded in a headless runner,
// pressing widgets through injected taps at their screen position, and the
// interface sounds the main camera is asked to play, from the message log.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/input/input_script.h"
#include "engine/message_log.h"
#include "engine/object.h"
#include "engine/runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "engine/platform/platform.h"
#include "support/scene_path.h"
#include "support/sent.h"

namespace menutest {

// The main menu scene with the store state a test writes before it opens.
struct MenuTest : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::InputScript finger{r};
    eng::MessageLog messages{w};

    // Loads the scene and runs its first frame; the camera's messages start empty.
    void open_menu() {
        ASSERT_TRUE(r.load("main_menu"));
        r.step();
        sounds().clear();
    }
    // The messages to the scene's main camera since it was first asked for (or cleared).
    test::Sent& sounds() {
        eng::GameObject* cam = w.find_with_tag(eng::Name("MainCamera"));
        EXPECT_NE(cam, nullptr);
        if (cam && (!camera_ || camera_->target.id() != cam->id())) camera_ = test::sent_to(messages, *cam);
        return *camera_;
    }

    // A desktop's browser behind the links: every link handed over is recorded, and taken
    // when `takes` (else the system fails to open it).
    std::vector<std::string> handed_links;
    void with_a_browser(bool takes = true) {
        eng::platform().set_headless(false);
        eng::platform().set_link_handler([this, takes](const std::string& url, std::string&) {
            handed_links.push_back(url);
            return takes;
        });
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
    std::optional<test::Sent> camera_;

    std::string text_of(std::string_view path) {
        eng::GameObject* o = at(path);
        auto* t = o ? o->get_component<eng::Text>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : std::string();
    }
};

}  // namespace menutest

