// The radial zoom slider in the mission scene, as a player uses it: pulling it
// down alone raises the scope and zooms, bringing it back lowers the scope, and a
// scope raised with the zoom button stays up while the slider zooms it.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input/input_script.h"
#include "engine/runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/weapons/gun.h"

namespace {

struct ZoomSliderInMission : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::InputScript finger{r, 3};
    InGameGUI* gui = nullptr;

    void SetUp() override {
        GameManager::level_no = 1;
        ASSERT_TRUE(r.load("1"));
        r.step(2);
        w.find_object_of_type<game_starter>()->start_the_game();
        r.step(30);
        gui = w.find_object_of_type<InGameGUI>();
        ASSERT_NE(gui, nullptr);
        ASSERT_FALSE(Gun::Zooming);
    }
    eng::Vec2 centre_of(const char* path) {
        const eng::GameObject* o = gui->game_object().transform().find(path);
        EXPECT_TRUE(o && o->active_in_hierarchy()) << path;
        return o ? o->get_component<eng::RectTransform>()->screen_rect().center() : eng::Vec2(0.0f);
    }
    // Presses on the slider, pulls down by the share of its height, and holds there.
    void pull(float share) {
        const eng::Vec2 at = centre_of("Controls/ZoomSlider");
        finger.press(at);
        for (int i = 1; i <= 8; ++i) finger.move({at.x, at.y * (1.0f - share * static_cast<float>(i) / 8.0f)});
    }
    float field_of_view() { return eng::Camera::main()->field_of_view; }
};

TEST_F(ZoomSliderInMission, PullingTheSliderAloneRaisesTheScopeAndBringingItBackLowersIt) {
    const float hip = field_of_view();
    pull(0.6f);
    r.step(30);
    EXPECT_TRUE(Gun::Zooming);
    EXPECT_LT(field_of_view(), hip - 5.0f);
    const eng::Vec2 at = centre_of("Controls/ZoomSlider");
    finger.move(at);  // back to where the drag began
    finger.release();
    r.step(60);
    EXPECT_FALSE(Gun::Zooming);
    EXPECT_NEAR(field_of_view(), hip, 0.5f);
}

TEST_F(ZoomSliderInMission, AScopeRaisedWithTheButtonStaysUpWhileTheSliderZooms) {
    finger.tap(centre_of("Controls/ZoomButton"));
    r.step(5);
    ASSERT_TRUE(Gun::Zooming);
    pull(0.5f);
    finger.release();
    r.step(30);
    EXPECT_TRUE(Gun::Zooming);
}

}  // namespace
