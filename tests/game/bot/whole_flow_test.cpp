// The whole game in one run, through taps and the bot only: start-up and consent,
// the main menu, the mission list, the weapon card, mission 1
// played and won by the bot, and back on the mission list with mission 2 open
// and the reward in the coin balance.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/input/input_script.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/bot/autoplay_bot.h"
#include "game/mission/game_manager.h"
#include "support/net.h"
#include "support/scene_path.h"

namespace {

struct WholeFlow : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::InputScript finger{r};

    void SetUp() override {
        eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
        // The country lookup fails at once: the device counts as the excluded country, where
        // the menu opens on its main panel without asking for a language.
        eng::settings().set_environment(
            {{"MARKSMAN_GEO_URL", "http://127.0.0.1:" + std::to_string(test::closed_port()) + "/"}});
    }
    // An object by its path from a top-level object ("Canvas/MainPanel").
    eng::GameObject* at(std::string_view path) { return test::find_path(w, path); }
    bool showing(std::string_view path) {
        eng::GameObject* o = at(path);
        return o && o->active_in_hierarchy();
    }
    void press(std::string_view path) {
        ASSERT_TRUE(r.step_until([&] { return showing(path); }, 600)) << path << " never came on screen";
        finger.tap(at(path)->get_component<eng::RectTransform>()->screen_rect().center());
    }
    void wait_for_scene(const char* scene) {
        ASSERT_TRUE(r.step_until([&] { return w.active_scene() == scene; }, 1800)) << scene;
    }
};

TEST_F(WholeFlow, StartUpMenuMissionOneWonByTheBotAndBackOnTheMissionList) {
    ASSERT_TRUE(r.load("startup"));
    press("Canvas/ConsentDialog/AcceptButton");
    wait_for_scene("main_menu");

    ASSERT_TRUE(r.step_until([&] { return showing("Canvas/MainPanel"); }, 120));
    EXPECT_FALSE(showing("Canvas/LanguagesPanel"));
    press("Canvas/MainPanel/PlayButton");
    press("Canvas/LevelSelection/MissionList/Content/Mission1/Open");
    EXPECT_EQ(GameManager::level_no, 1);
    press("Canvas/CharacterSelection/Cards/Card1/Owned/PlayButton");
    wait_for_scene("1");
    const int coins_before = r.store().get_int("total_coins");

    bot::AutoplayBot player;
    for (int frame = 0; frame < 60 * 600 && !player.finished(); ++frame) {
        player.before_frame();
        r.step();
    }
    ASSERT_TRUE(player.finished());
    const bot::Report report = player.report();
    ASSERT_EQ(report.outcome, "won");
    EXPECT_GT(report.kills, 0);

    press("HUD/EndPanels/SuccessPanel/Next");
    wait_for_scene("main_menu");
    ASSERT_TRUE(r.step_until([&] { return showing("Canvas/LevelSelection"); }, 120));
    EXPECT_GE(r.store().get_int("levels_unlocked"), 2);
    EXPECT_TRUE(showing("Canvas/LevelSelection/MissionList/Content/Mission2/Open"));
    EXPECT_GT(report.coins_paid, 0);
    EXPECT_EQ(r.store().get_int("total_coins"), coins_before + report.coins_paid);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

}  // namespace
